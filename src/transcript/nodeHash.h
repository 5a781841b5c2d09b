// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string_view>

// A hash of an XML node and everything below it: equal nodes hash alike, so a node can
// be looked up by what it holds (the pieces of an undo step, the written bytes of a turn).
namespace nodehash {
inline std::uint64_t combine(std::uint64_t h, std::uint64_t v) {
  return (h ^ v) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
}
inline std::uint64_t text(const char* s) {
  return std::hash<std::string_view>{}(std::string_view(s));
}
inline std::uint64_t of(pugi::xml_node n) {
  std::uint64_t h = combine(std::uint64_t(n.type()), text(n.name()));
  h = combine(h, text(n.value()));
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    h = combine(combine(h, text(a.name())), text(a.value()));
  h = combine(h, 0xa77);
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) h = combine(h, of(c));
  return h;
}
}  // namespace nodehash
