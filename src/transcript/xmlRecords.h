// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

// pugixml's node and attribute records read in place: walking a million word elements
// through its accessors costs a library call per step, more than the step itself. The
// records' layout is pugixml's own (1.x, not compact mode), so recordsReadable() checks it
// once against the accessors; where it does not hold, callers use the accessors.
namespace xmlrec {
bool recordsReadable();
// parent.child(name) and parent.child(name).text().get(), through the records where they
// are readable.
pugi::xml_node child(const pugi::xml_node& parent, const char* name);
const char* childText(const pugi::xml_node& parent, const char* name);

namespace detail {
template <class T>
inline T field(const void* record, std::size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
  return value;
}
constexpr std::size_t kName = sizeof(std::uintptr_t);
constexpr std::size_t kValue = kName + sizeof(char*);
constexpr std::size_t kFirstChild = kValue + 2 * sizeof(void*);
constexpr std::size_t kNextSibling = kFirstChild + 2 * sizeof(void*);
constexpr std::size_t kFirstAttribute = kNextSibling + sizeof(void*);
constexpr std::size_t kNextAttribute = kValue + 2 * sizeof(void*);
constexpr std::uintptr_t kTypeMask = 15;
// What an absent name or value reads as.
inline constexpr char kEmpty[] = "";
inline const char* orEmpty(const char* s) {
  return s ? s : kEmpty;
}
}  // namespace detail

// The records under pugixml's own names, so that a walk is written once for both.

// An attribute record; null at the end of a list. name and value never return null.
class Attr {
 public:
  explicit Attr(const void* r = nullptr) : r_(r) {}
  explicit operator bool() const { return r_ != nullptr; }
  const void* record() const { return r_; }
  const char* name() const { return detail::orEmpty(detail::field<const char*>(r_, detail::kName)); }
  const char* value() const { return detail::orEmpty(detail::field<const char*>(r_, detail::kValue)); }
  Attr next_attribute() const { return Attr(detail::field<const void*>(r_, detail::kNextAttribute)); }

 private:
  const void* r_;
};

// A node record; null at the end of a list.
class Node {
 public:
  explicit Node(const void* r = nullptr) : r_(r) {}
  explicit Node(const pugi::xml_node& n) : r_(n.internal_object()) {}
  explicit operator bool() const { return r_ != nullptr; }
  pugi::xml_node_struct* record() const { return static_cast<pugi::xml_node_struct*>(const_cast<void*>(r_)); }
  pugi::xml_node_type type() const {
    return pugi::xml_node_type(detail::field<std::uintptr_t>(r_, 0) & detail::kTypeMask);
  }
  const char* name() const { return detail::orEmpty(detail::field<const char*>(r_, detail::kName)); }
  const char* value() const { return detail::orEmpty(detail::field<const char*>(r_, detail::kValue)); }
  Node first_child() const { return Node(detail::field<const void*>(r_, detail::kFirstChild)); }
  Node next_sibling() const { return Node(detail::field<const void*>(r_, detail::kNextSibling)); }
  Attr first_attribute() const { return Attr(detail::field<const void*>(r_, detail::kFirstAttribute)); }
  // What xml_node::text().get() reads: a text or CDATA node's own value, else the first
  // such child's (or an element's own value, kept there by parse_embed_pcdata).
  struct Text {
    const char* value;
    const char* get() const { return value; }
  };
  Text text() const;

 private:
  const void* r_;
};

inline Node::Text Node::text() const {
  if (type() == pugi::node_pcdata || type() == pugi::node_cdata) return {value()};
  if (type() == pugi::node_element && detail::field<const char*>(r_, detail::kValue)) return {value()};
  for (Node c = first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return {c.value()};
  return {detail::kEmpty};
}
}  // namespace xmlrec
