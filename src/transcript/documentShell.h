// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <pugixml.hpp>

// The document without the dialogue's children: the dialogue an empty element in its
// place, or holding one element named `placeholder`. What a change of the speakers, the
// recording or an attribute touches, and what a file holds around its turns.
inline std::unique_ptr<pugi::xml_document> shellOf(const pugi::xml_document& doc, const char* placeholder = nullptr) {
  using Node = pugi::xml_node;
  auto shell = std::make_unique<pugi::xml_document>();
  const Node root = doc.document_element();
  const Node dialogue = root.child("dialogue");
  for (Node top = doc.first_child(); top; top = top.next_sibling()) {
    if (top != root) {
      shell->append_copy(top);
      continue;
    }
    Node r = shell->append_child(root.name());
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) r.append_copy(a);
    for (Node k = root.first_child(); k; k = k.next_sibling()) {
      if (k != dialogue) {
        r.append_copy(k);
        continue;
      }
      Node d = r.append_child(dialogue.name());
      for (pugi::xml_attribute a = dialogue.first_attribute(); a; a = a.next_attribute()) d.append_copy(a);
      if (placeholder) d.append_child(placeholder);
    }
  }
  return shell;
}
