#pragma once
#include <QByteArrayView>

#include <pugixml.hpp>

#include "common/utf8Check.h"

// Header only, like utf8Tekst.h, for the transcript and the settings reader alike.

// The first element nested more than `grens` levels deep, or a null node. The files of
// both programs are a few levels deep; a document nested thousands of levels would be
// written back with an indentation per level, gigabytes from a file of kilobytes.
inline pugi::xml_node nestedTooDeep(const pugi::xml_node& root, int grens) {
  int diepte = 0;
  pugi::xml_node n = root;
  while (n) {
    if (diepte > grens) return n;
    if (pugi::xml_node kind = n.first_child()) {
      n = kind;
      ++diepte;
      continue;
    }
    while (n && n != root && !n.next_sibling()) {
      n = n.parent();
      --diepte;
    }
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return {};
}

// Whether bytes may hold a character reference ("&#"), in UTF-8 or UTF-16.
inline bool mayHoldCharacterReference(QByteArrayView bytes) {
  return bytes.contains("&#") || bytes.contains(QByteArrayView("&\0#", 3)) ||
         bytes.contains(QByteArrayView("\0&\0#", 4));
}

// The first node whose name, text or attributes are not UTF-8 text, or a null node. The
// parser turns a reference to a number that is no character ("&#99999999;", a
// surrogate) into such bytes; written back they would make the file unreadable.
inline pugi::xml_node nodeWithInvalidText(const pugi::xml_node& root) {
  const auto goed = [](const char* s) { return placeOutsideUtf8(QByteArrayView(s)).isEmpty(); };
  pugi::xml_node n = root;
  while (n) {
    if (!goed(n.name()) || !goed(n.value())) return n;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
      if (!goed(a.name()) || !goed(a.value())) return n;
    if (pugi::xml_node kind = n.first_child()) {
      n = kind;
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return {};
}
