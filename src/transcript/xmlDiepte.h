#pragma once
#include <pugixml.hpp>

// Header only, like utf8Tekst.h, for the transcript and the settings reader alike.

// The first element nested more than `grens` levels deep, or a null node. The files of
// both programs are a few levels deep; a document nested thousands of levels would be
// written back with an indentation per level, gigabytes from a file of kilobytes.
inline pugi::xml_node teDiepGenest(const pugi::xml_node& root, int grens) {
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
