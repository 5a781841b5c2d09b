#include "generator/settingsNode.h"

namespace {
const char* const kAangepast = "aangepast";

// Replaces the text children of an element, leaving any child elements alone.
void replaceText(pugi::xml_node element, const QString& value) {
  for (pugi::xml_node c = element.first_child(); c;) {
    const pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) element.remove_child(c);
    c = next;
  }
  if (!value.isEmpty()) element.append_child(pugi::node_pcdata).set_value(value.toUtf8().constData());
}
}  // namespace

QString TXMLWaardenType::aangepast() const {
  pugi::xml_attribute a = n_.attribute(kAangepast);
  if (!a) a = n_.append_attribute(kAangepast);
  return QString::fromUtf8(a.value());
}

void TXMLWaardenType::setAangepast(const QString& v) const {
  pugi::xml_attribute a = n_.attribute(kAangepast);
  if (!a) a = n_.append_attribute(kAangepast);
  a.set_value(v.toUtf8().constData());
}

int TXMLWaardenType::fontgr() const {
  bool ok = false;
  const int v = childText("fontgr").toInt(&ok, 10);
  return ok ? v : 0;
}

void TXMLWaardenType::setFontgr(int v) const {
  setChildText("fontgr", QString::number(v));
}

QString TXMLWaardenType::childText(const char* name) const {
  pugi::xml_node e = n_.child(name);
  if (!e) {
    n_.append_child(name);
    return {};
  }
  return QString::fromUtf8(e.text().get());
}

void TXMLWaardenType::setChildText(const char* name, const QString& value) const {
  pugi::xml_node e = n_.child(name);
  if (!e) e = n_.append_child(name);
  replaceText(e, value);
}
