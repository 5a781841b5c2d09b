#pragma once
#include <simdjson.h>

#include <QByteArrayView>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "common/twoCores.h"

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

namespace xmlcheck {
// The walk below `top`, whose children lie at `level` (the root's children at 1).
inline XmlTreeFaults walkBelow(const pugi::xml_node& top, int level, int grens, bool checkTexts) {
  struct Walker : pugi::xml_tree_walker {
    int level;
    int grens;
    bool checkTexts;
    XmlTreeFaults f;
    bool for_each(pugi::xml_node& n) override {
      // depth() counts top's children as 0.
      if (depth() + level > grens) {
        f.tooDeep = n;
        return false;
      }
      if (checkTexts && holdsInvalidText(n)) {
        f.invalidText = n;
        checkTexts = false;
      }
      return true;
    }
  } walker;
  walker.level = level;
  walker.grens = grens;
  walker.checkTexts = checkTexts;
  pugi::xml_node start = top;
  start.traverse(walker);
  return walker.f;
}

// The walk over items [van, tot) in document order: a level-1 node is checked itself,
// a level-2 node with everything below it. Gives the first faults of the range.
inline XmlTreeFaults walkRange(const std::vector<std::pair<pugi::xml_node, bool>>& items, size_t van,
                               size_t tot, int grens, bool checkTexts) {
  XmlTreeFaults f;
  for (size_t i = van; i < tot && !f.tooDeep; ++i) {
    const auto& [n, isParent] = items[i];
    const int level = isParent ? 1 : 2;
    if (level > grens) {
      f.tooDeep = n;
      break;
    }
    if (checkTexts && holdsInvalidText(n)) {
      f.invalidText = n;
      checkTexts = false;
    }
    if (isParent) continue;  // its children are items of their own
    const XmlTreeFaults onder = walkBelow(n, level + 1, grens, checkTexts);
    if (onder.invalidText) {
      f.invalidText = onder.invalidText;
      checkTexts = false;
    }
    f.tooDeep = onder.tooDeep;
  }
  return f;
}
}  // namespace xmlcheck

// Both checks in one walk of the tree, which the depth check needs anyway. pugixml's own
// traversal: one call per node, where stepping through the nodes from here costs several
// calls into the library for each. A large tree (a transcript of many turns) is walked
// in blocks of its second level on two cores; the first faults in document order count.
inline XmlTreeFaults findTreeFaults(const pugi::xml_node& root, int grens, bool checkTexts) {
  XmlTreeFaults f;
  if (checkTexts && xmlcheck::holdsInvalidText(root)) {
    f.invalidText = root;
    checkTexts = false;
  }
  // The children of the root, each followed by its own children.
  std::vector<std::pair<pugi::xml_node, bool>> items;
  for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
    items.emplace_back(c, true);
    for (pugi::xml_node g = c.first_child(); g; g = g.next_sibling()) items.emplace_back(g, false);
  }
  constexpr size_t kBlok = 2048;
  const size_t blokken = (items.size() + kBlok - 1) / kBlok;
  std::vector<XmlTreeFaults> perBlok(blokken);
  // Blocks after one that nests too deep need no walk: that one is named.
  std::atomic<size_t> eersteDiep{blokken};
  onTwoCores(blokken, [&](size_t b) {
    if (b > eersteDiep.load()) return;
    perBlok[b] =
        xmlcheck::walkRange(items, b * kBlok, std::min(items.size(), (b + 1) * kBlok), grens, checkTexts);
    if (!perBlok[b].tooDeep) return;
    for (size_t e = eersteDiep.load(); b < e && !eersteDiep.compare_exchange_weak(e, b);) {
    }
  });
  for (const XmlTreeFaults& blok : perBlok) {
    if (!f.invalidText) f.invalidText = blok.invalidText;
    if (blok.tooDeep) {
      f.tooDeep = blok.tooDeep;
      break;
    }
  }
  return f;
}
