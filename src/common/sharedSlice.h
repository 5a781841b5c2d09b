// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Header only, like the rest of this folder.

// text's [begin, begin + length) as a string that shares text's block instead of copying it
// (Qt's strings may start inside their block): the words of a turn, or the texts of many
// turns, cost no allocation each. Changing either string later copies as any shared string
// does. No '\0' follows the last character (QString does not promise one).
inline QString sharedSlice(const QString& text, qsizetype begin, qsizetype length) {
  QString::DataPointer& whole = const_cast<QString&>(text).data_ptr();
  if (!whole.d_ptr() || length == 0) return text.mid(begin, length);
  whole.d_ptr()->ref();
  return QString(QString::DataPointer(whole.d_ptr(), const_cast<char16_t*>(whole.data()) + begin, length));
}
