// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/xmlRecords.h"

namespace xmlrec {
namespace {
// The same string in the tree; an absent one reads as "" on both sides. Only the
// accessor's string is read: a record read at the wrong place is never followed.
bool same(const char* accessor, const char* record) {
  return accessor == record || (record == detail::kEmpty && *accessor == 0);
}

bool sameAttributes(const pugi::xml_node& n, Node r) {
  Attr ra = r.first_attribute();
  for (pugi::xml_attribute a = n.first_attribute();; a = a.next_attribute(), ra = ra.next_attribute()) {
    if (a.internal_object() != ra.record()) return false;
    if (!a) return true;
    if (!same(a.name(), ra.name()) || !same(a.value(), ra.value())) return false;
  }
}

// Every step the records offer against the accessors, over every kind of node; each
// pointer is compared before anything is read through it.
bool sameTree(const pugi::xml_node& n, Node r) {
  if (n.internal_object() != r.record() || n.type() != r.type() || !same(n.name(), r.name()) ||
      !same(n.value(), r.value()) || !sameAttributes(n, r))
    return false;
  Node rc = r.first_child();
  for (pugi::xml_node c = n.first_child();; c = c.next_sibling(), rc = rc.next_sibling()) {
    if (c.internal_object() != rc.record()) return false;
    if (!c) break;
    if (!sameTree(c, rc)) return false;
  }
  return same(n.text().get(), r.text().get());
}

bool checkRecords() {
  static const char kSample[] =
      "<?xml version=\"1.0\"?><!DOCTYPE a><a x=\"1\" y=\"\"><b k=\"v\">t<c/>u</b><!--m-->"
      "<![CDATA[d]]><?p q?><e/><f><!--n--><![CDATA[g]]></f>h</a>";
  pugi::xml_document doc;
  if (!doc.load_string(kSample, pugi::parse_full)) return false;
  // An element whose name and value were set after the parse, as edits do.
  doc.document_element().append_child("i").append_child(pugi::node_pcdata).set_value("j");
  return sameTree(doc, Node(doc));
}
}  // namespace

bool recordsReadable() {
#if defined(PUGIXML_COMPACT) || defined(PUGIXML_WCHAR_MODE)
  return false;  // records of another shape, or of wide characters
#else
  static const bool readable = checkRecords();
  return readable;
#endif
}

pugi::xml_node child(const pugi::xml_node& parent, const char* name) {
  if (!recordsReadable() || !parent) return parent.child(name);
  for (Node c = Node(parent).first_child(); c; c = c.next_sibling()) {
    const char* n = c.name();
    if (n[0] == name[0] && std::strcmp(n, name) == 0) return pugi::xml_node(c.record());
  }
  return {};
}

const char* childText(const pugi::xml_node& parent, const char* name) {
  const pugi::xml_node c = child(parent, name);
  if (!c || !recordsReadable()) return c.text().get();
  return Node(c).text().get();
}
}  // namespace xmlrec
