// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <simdjson.h>

#include <QByteArrayView>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <future>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "common/tagCounts.h"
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
// The walk below `top`, whose children lie at `level` (the root's children at 1), every
// node visited: for the texts, which may hide anywhere.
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

// Where a node's own text begins in the parsed buffer: the parser keeps every name and
// value where it stood in the file, so these come in document order.
inline const char* sourceOf(const pugi::xml_node& n) {
  switch (n.type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration:
      return n.name();
    default:
      return n.value();
  }
}

// Whether the source from `begin` to `end` (the next node's, null when unknown) cannot
// hold `room` more levels: too few '<' where they were counted, else too few bytes, as
// each level takes at least "<a/>". Such a node need not be walked.
inline bool tooShortToNest(const char* begin, const char* end, int room, const TagCounts* tags) {
  if (end == nullptr || end <= begin) return false;
  if (tags != nullptr && tags->known(begin, end)) return !tags->holdsAtLeast(begin, end, room);
  return end - begin < 4 * std::ptrdiff_t(room);
}

// The depth walk below `n` at `level`, whose source ends where `end` begins: the first
// node deeper than grens, in document order, or null.
inline pugi::xml_node tooDeepBelow(const pugi::xml_node& n, int level, int grens, const char* end,
                                   const TagCounts* tags) {
  for (pugi::xml_node c = n.first_child(); c;) {
    const pugi::xml_node next = c.next_sibling();
    if (level + 1 > grens) return c;
    if (c.first_child()) {
      const char* cEnd = next ? sourceOf(next) : end;
      if (!tooShortToNest(sourceOf(c), cEnd, grens - level - 1, tags))
        if (const pugi::xml_node d = tooDeepBelow(c, level + 1, grens, cEnd, tags)) return d;
    }
    c = next;
  }
  return {};
}

inline void prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#elif defined(_M_X64)
  _mm_prefetch(static_cast<const char*>(p), _MM_HINT_T0);
#endif
}

// One node of the first two levels below the root, the pieces the walk shares out.
struct Item {
  pugi::xml_node node;
  bool parent;  // a child of the root, whose own children are items of their own
  bool listed;  // a child of the list being gathered
};

// Appends the children of `parent`, a long list, as listed items. Going from one to the
// next is a wait for memory at every step, so the list is followed from both ends at once,
// one end on another core, until the two meet: the sources, in document order, show where.
inline void childrenFromBothEnds(const pugi::xml_node& parent, std::vector<Item>& items) {
  const auto plek = [](const pugi::xml_node& n) { return reinterpret_cast<std::uintptr_t>(sourceOf(n)); };
  // Where each has come, on lines of their own and told every 32 nodes, so that the two
  // cores do not wait on each other's writes.
  alignas(64) std::atomic<std::uintptr_t> voor{0};
  alignas(64) std::atomic<std::uintptr_t> achter{UINTPTR_MAX};
  std::atomic<bool> opVolgorde{true};
  std::vector<pugi::xml_node> vanAchter;
  auto ander = std::async(std::launch::async, [&] {
    for (pugi::xml_node n = parent.last_child(); n; n = n.previous_sibling()) {
      const std::uintptr_t p = plek(n);
      if (p <= voor.load(std::memory_order_acquire)) break;  // the front has it
      if (!vanAchter.empty() && p >= plek(vanAchter.back())) opVolgorde = false;
      vanAchter.push_back(n);
      if (vanAchter.size() % 32 == 0) achter.store(p, std::memory_order_release);
    }
  });
  const size_t begin = items.size();
  std::uintptr_t laatste = 0;
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
    const std::uintptr_t p = plek(n);
    if (p >= achter.load(std::memory_order_acquire)) break;  // the back has it
    if (p <= laatste) opVolgorde = false;
    items.push_back({n, false, true});
    laatste = p;
    if ((items.size() - begin) % 32 == 0) voor.store(p, std::memory_order_release);
  }
  ander.get();
  if (!opVolgorde) {
    // Not in document order after all: one end only.
    items.resize(begin);
    for (pugi::xml_node g = parent.first_child(); g; g = g.next_sibling()) items.push_back({g, false, true});
    return;
  }
  // Both may have taken the nodes where they met.
  for (auto n = vanAchter.rbegin(); n != vanAchter.rend(); ++n)
    if (plek(*n) > laatste) items.push_back({*n, false, true});
}

// The walk over items [van, tot) in document order: a level-1 node is checked itself,
// a level-2 node with everything below it. Gives the first faults of the range and marks
// the listed items named `itemName`.
inline XmlTreeFaults walkRange(const std::vector<Item>& items, size_t van, size_t tot, int grens,
                               bool checkTexts, const char* itemName, std::vector<char>& named,
                               const TagCounts* tags) {
  XmlTreeFaults f;
  for (size_t i = van; i < tot && !f.tooDeep; ++i) {
    // The items lie far apart in memory, and their names in the file's bytes: asked for
    // some items ahead, they arrive while the ones before are looked at.
    if (i + 96 < items.size()) prefetch(items[i + 96].node.internal_object());
    if (i + 48 < items.size()) prefetch(items[i + 48].node.name());
    const Item& it = items[i];
    const int level = it.parent ? 1 : 2;
    if (level > grens) {
      f.tooDeep = it.node;
      break;
    }
    if (it.listed) named[i] = std::strcmp(it.node.name(), itemName) == 0;
    if (checkTexts && holdsInvalidText(it.node)) {
      f.invalidText = it.node;
      checkTexts = false;
    }
    if (it.parent) continue;
    if (checkTexts) {
      const XmlTreeFaults onder = walkBelow(it.node, level + 1, grens, checkTexts);
      if (onder.invalidText) {
        f.invalidText = onder.invalidText;
        checkTexts = false;
      }
      f.tooDeep = onder.tooDeep;
      continue;
    }
    const char* end = i + 1 < items.size() ? sourceOf(items[i + 1].node) : nullptr;
    if (!tooShortToNest(sourceOf(it.node), end, grens - level, tags))
      f.tooDeep = tooDeepBelow(it.node, level, grens, end, tags);
  }
  return f;
}
}  // namespace xmlcheck

// A list to gather on the way: the children named `item` of the root's first child named
// `list`, as a collection of the document would find them.
struct XmlListWanted {
  const char* list = nullptr;
  const char* item = nullptr;
};

// What one walk over a parsed tree found, and the list it gathered.
struct XmlTreeWalk {
  XmlTreeFaults faults;
  pugi::xml_node list;
  std::vector<pugi::xml_node_struct*> listItems;
};

// The checks in one walk of the tree, which the depth check needs anyway. A large tree (a
// transcript of many turns) is walked in blocks of its second level on two cores; the
// first faults in document order count. Below the second level only elements long enough
// to nest too deep are walked, unless the texts are checked, which takes every node.
// `tags`, when given, counts the bytes the tree was parsed from in place.
inline XmlTreeWalk walkTree(const pugi::xml_node& root, int grens, bool checkTexts, XmlListWanted wanted = {},
                            const TagCounts* tags = nullptr) {
  XmlTreeWalk w;
  XmlTreeFaults& f = w.faults;
  if (checkTexts && xmlcheck::holdsInvalidText(root)) {
    f.invalidText = root;
    checkTexts = false;
  }
  // The children of the root, each followed by its own children.
  std::vector<xmlcheck::Item> items;
  for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
    const bool listed = wanted.list != nullptr && !w.list && std::strcmp(c.name(), wanted.list) == 0;
    if (listed) w.list = c;
    items.push_back({c, true, false});
    if (listed)
      xmlcheck::childrenFromBothEnds(c, items);
    else
      for (pugi::xml_node g = c.first_child(); g; g = g.next_sibling()) items.push_back({g, false, false});
  }
  std::vector<char> named(items.size(), 0);
  constexpr size_t kBlok = 2048;
  const size_t blokken = (items.size() + kBlok - 1) / kBlok;
  std::vector<XmlTreeFaults> perBlok(blokken);
  // Blocks after one that nests too deep need no walk: that one is named.
  std::atomic<size_t> eersteDiep{blokken};
  onTwoCores(blokken, [&](size_t b) {
    if (b > eersteDiep.load()) return;
    perBlok[b] = xmlcheck::walkRange(items, b * kBlok, std::min(items.size(), (b + 1) * kBlok), grens,
                                     checkTexts, wanted.item, named, tags);
    if (!perBlok[b].tooDeep) return;
    for (size_t e = eersteDiep.load(); b < e && !eersteDiep.compare_exchange_weak(e, b);) {
    }
  });
  for (const XmlTreeFaults& blok : perBlok) {
    if (!f.invalidText) f.invalidText = blok.invalidText;
    if (blok.tooDeep) {
      f.tooDeep = blok.tooDeep;
      return w;
    }
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (named[i]) w.listItems.push_back(items[i].node.internal_object());
  return w;
}

inline XmlTreeFaults findTreeFaults(const pugi::xml_node& root, int grens, bool checkTexts) {
  return walkTree(root, grens, checkTexts).faults;
}
