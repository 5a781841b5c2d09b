// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

#include <cstring>
#include <pugixml.hpp>

// Header only, like xmlChecks.h, for the transcript and the settings writer alike.

// Both programs write their XML as UTF-8, and a reader takes the encoding from the
// declaration's text at the start of the file. So the declarations are made to say
// UTF-8 and nothing a reader could take for another encoding: only the attributes XML
// knows stay, version and standalone only with their plain values.
inline void declareUtf8(pugi::xml_document& doc) {
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_declaration) continue;
    for (pugi::xml_attribute a = n.first_attribute(); a;) {
      const pugi::xml_attribute volgende = a.next_attribute();
      const char* naam = a.name();
      const QByteArray waarde(a.value());
      if (std::strcmp(naam, "encoding") == 0) {
        if (waarde.compare("UTF-8", Qt::CaseInsensitive) != 0) a.set_value("UTF-8");
      } else if (std::strcmp(naam, "version") == 0) {
        if (waarde != "1.0" && waarde != "1.1") a.set_value("1.0");
      } else if (std::strcmp(naam, "standalone") != 0 || (waarde != "yes" && waarde != "no")) {
        n.remove_attribute(a);
      }
      a = volgende;
    }
  }
}
