// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/settingsNode.h"

namespace {
// Reads and writes single values below the root element, text in child elements and the time of
// change in an attribute. Getters and setters share one rule: what is missing is appended first,
// so reading can alter the tree as well.
const char* const kChangedAt = "aangepast";

// Replaces the text children of an element, leaving any child elements alone.
void replaceText(pugi::xml_node element, const QString& value) {
  for (pugi::xml_node c = element.first_child(); c;) {
    // Fetched before the removal, because a removed node no longer leads to its sibling.
    const pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) element.remove_child(c);
    c = next;
  }
  // An empty value leaves the element without text but still present.
  if (!value.isEmpty()) element.append_child(pugi::node_pcdata).set_value(value.toUtf8().constData());
}
}  // namespace

QString SettingsNode::changedAt() const {
  pugi::xml_attribute a = n_.attribute(kChangedAt);
  if (!a) a = n_.append_attribute(kChangedAt);
  return QString::fromUtf8(a.value());
}

void SettingsNode::setChangedAt(const QString& v) const {
  pugi::xml_attribute a = n_.attribute(kChangedAt);
  if (!a) a = n_.append_attribute(kChangedAt);
  a.set_value(v.toUtf8().constData());
}

int SettingsNode::fontSize() const {
  bool ok = false;
  // toInt fails on "12pt" or "", and ok then selects 0.
  const int v = childText("fontgr").toInt(&ok, 10);
  return ok ? v : 0;
}

void SettingsNode::setFontSize(int v) const {
  setChildText("fontgr", QString::number(v));
}

QString SettingsNode::childText(const char* name) const {
  pugi::xml_node e = n_.child(name);
  if (!e) {
    n_.append_child(name);
    return {};
  }
  return QString::fromUtf8(e.text().get());
}

void SettingsNode::setChildText(const char* name, const QString& value) const {
  pugi::xml_node e = n_.child(name);
  if (!e) e = n_.append_child(name);
  replaceText(e, value);
}
