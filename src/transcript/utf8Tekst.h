#pragma once
#include <QByteArrayView>
#include <QString>

// Where bytes stop being UTF-8 text, as "line 3, column 27" (columns count characters
// from 1; lines end at LF, CR LF or a lone CR); empty when all of it is text. A NUL byte
// is no text either: it is what UTF-16 read as bytes looks like.
QString plaatsBuitenUtf8(QByteArrayView tekst);
