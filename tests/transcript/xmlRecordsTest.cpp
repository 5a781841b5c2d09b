// SPDX-License-Identifier: GPL-3.0-or-later
// Reading pugixml's records in place gives what its accessors give.
#include <gtest/gtest.h>

#include <cstring>
#include <pugixml.hpp>

#include "transcript/xmlRecords.h"

// The fast reading is on with the pugixml this program is built with; were its layout
// ever to change, this says so instead of the exports silently slowing down.
TEST(XmlRecords, ReadableWithThisPugixml) {
  EXPECT_TRUE(xmlrec::recordsReadable());
}

TEST(XmlRecords, ChildAndItsTextAsTheAccessorsReadThem) {
  struct Case {
    const char* xml;
    unsigned flags;
    const char* name;
  };
  const Case cases[] = {
      {"<t><a>x</a><b>y</b></t>", pugi::parse_full, "b"},
      {"<t><a>x</a><b>y</b><b>z</b></t>", pugi::parse_full, "b"},
      {"<t><words>x</words><word>y</word></t>", pugi::parse_full, "word"},
      {"<t><w>x</w></t>", pugi::parse_full, "word"},
      {"<t>text<word/></t>", pugi::parse_full, "word"},
      {"<t><word><!--c-->y<![CDATA[z]]></word></t>", pugi::parse_full, "word"},
      {"<t><word><![CDATA[z]]>y</word></t>", pugi::parse_full, "word"},
      {"<t><word><e/></word></t>", pugi::parse_full, "word"},
      {"<t><word>embedded</word></t>", pugi::parse_full | pugi::parse_embed_pcdata, "word"},
      {"<t/>", pugi::parse_full, "word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml, c.flags));
    const pugi::xml_node t = doc.document_element();
    EXPECT_EQ(xmlrec::child(t, c.name), t.child(c.name));
    EXPECT_STREQ(xmlrec::childText(t, c.name), t.child(c.name).text().get());
  }
  // No parent: no child and no text, as the accessors have it.
  EXPECT_FALSE(xmlrec::child(pugi::xml_node(), "word"));
  EXPECT_STREQ(xmlrec::childText(pugi::xml_node(), "word"), "");
}
