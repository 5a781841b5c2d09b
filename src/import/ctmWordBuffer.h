// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArrayView>
#include <QtGlobal>

#include <pugixml.hpp>
#include <string>

#include "transcript/transcriptXml.h"

// The CTM import's words on their way into the document. A turn's words are written as
// markup and parsed into its recognition in one go when the turn is done: a million
// words made node by node and attribute by attribute cost more than the parse of their
// text.
class CtmWordBuffer {
 public:
  struct WordTimes {
    qint32 startMs;
    qint32 endMs;
  };
  // Appends a recognized word to turn's recognition and returns its times; the texts,
  // UTF-8 as the CTM file holds them, are decimal seconds and a confidence from 0 to 1 (empty: none).
  // The words kept for another turn reach the document first.
  WordTimes add(const XmlTurn& turn, QByteArrayView word, QByteArrayView start, QByteArrayView duration,
                QByteArrayView confidence);
  // Puts the words kept so far into the document. Throws TrelissoError when they do
  // not parse.
  void flush();

 private:
  // The word list add appends to, and its length: looked up once per turn.
  pugi::xml_node turn_;
  XmlWordList words_;
  int wordCount_ = 0;
  std::string markup_;  // words of turn_ not yet in the document
};
