// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

// Time and number helpers shared by the whole corrector. Times are whole milliseconds;
// a time code is "hh:nn:ss,zzz".

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Throws ConversionError when the value is not finite or does not fit in 64 bits.
qint64 roundHalfEven(double value);

// Makes "." the decimal separator of every number conversion in the process.
void setNumberFormat();

QString msToTimeCode(qint64 ms);
// The same 12 characters written at out; returns the end.
char* writeTimeCode(char* out, qint64 ms);
// Throws ConversionError on a field that is no integer.
qint64 timeCodeToMs(const QString& tijdcode);
// Decimal seconds ("12.3456") to rounded milliseconds; throws ConversionError.
qint64 secondsToMs(const QString& seconden);
// Decimal text to double with "." as separator; throws ConversionError.
double textToDouble(const QString& tekst);
// Shortest text that reads back as the same double; "NaN", "INF", "-INF" for the specials.
QString doubleToText(double value);

// A time as the 32-bit value the transcript stores; throws ConversionError beyond
// 2,147,483,647 ms (about 596 hours) instead of wrapping.
qint32 msTo32(qint64 ms);
