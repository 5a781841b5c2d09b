#pragma once
#include <QByteArrayView>

#include <cstring>
#include <pugixml.hpp>
#include <simdjson.h>

// Header only, like utf8Check.h, for the transcript and the settings reader alike.

// Whether bytes may hold a character reference ("&#"), in UTF-8, UTF-16 or UTF-32. One
// memchr pass: a transcript holds few ampersands.
inline bool mayHoldCharacterReference(QByteArrayView bytes) {
  const char* p = bytes.data();
  const char* const eind = p + bytes.size();
  while ((p = static_cast<const char*>(std::memchr(p, '&', size_t(eind - p)))) != nullptr) {
    // "&#", or with the NUL bytes of a wider encoding in between.
    for (const char* q = p + 1; q < eind && q <= p + 4; ++q) {
      if (*q == '#') return true;
      if (*q != '\0') break;
    }
    ++p;
  }
  return false;
}

namespace xmlcheck {
// Whether a name or a text of the tree is UTF-8: the parser turns a reference to a number
// that is no character ("&#99999999;", a surrogate) into bytes that are not.
inline bool isUtf8(const char* s) {
  while (*s != '\0' && static_cast<unsigned char>(*s) < 0x80) ++s;  // plain ASCII, the common case
  return *s == '\0' || simdjson::validate_utf8(s, std::strlen(s));
}

inline bool holdsInvalidText(const pugi::xml_node& n) {
  if (!isUtf8(n.name()) || !isUtf8(n.value())) return true;
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    if (!isUtf8(a.name()) || !isUtf8(a.value())) return true;
  return false;
}
}  // namespace xmlcheck

// What one walk over a parsed tree found; null nodes where it found nothing.
struct XmlTreeFaults {
  // The first element nested more than the limit deep. The files of both programs are a
  // few levels deep; a document nested thousands of levels would be written back with an
  // indentation per level, gigabytes from a file of kilobytes.
  pugi::xml_node tooDeep;
  // The first node whose name, text or attributes are not UTF-8 text; written back they
  // would make the file unreadable. Looked for only when asked.
  pugi::xml_node invalidText;
};

// Both checks in one walk of the tree, which the depth check needs anyway. pugixml's own
// traversal: one call per node, where stepping through the nodes from here costs several
// calls into the library for each.
inline XmlTreeFaults findTreeFaults(const pugi::xml_node& root, int grens, bool checkTexts) {
  struct Walker : pugi::xml_tree_walker {
    int grens;
    bool checkTexts;
    XmlTreeFaults f;
    bool for_each(pugi::xml_node& n) override {
      // depth() counts the root's children as 0.
      if (depth() + 1 > grens) {
        f.tooDeep = n;
        return false;
      }
      if (checkTexts && xmlcheck::holdsInvalidText(n)) {
        f.invalidText = n;
        checkTexts = false;
      }
      return true;
    }
  } walker;
  walker.grens = grens;
  walker.checkTexts = checkTexts;
  if (checkTexts && xmlcheck::holdsInvalidText(root)) {
    walker.f.invalidText = root;
    walker.checkTexts = false;
  }
  pugi::xml_node start = root;
  start.traverse(walker);
  return walker.f;
}
