// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/errors.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

namespace {
// Tests loading, editing and saving transcripts through TranscriptDocument and the Xml handles.
// Most tests write a small file into a temporary folder, load it, then compare what the handles
// read with the saved bytes or the raw nodes. Others check that a refused load or failed save
// leaves the open document and its name alone. The last two work on a bare conversation, for
// collection indexes and number formats. This sample has members in an unusual order and foreign
// nodes among the turns, which saving must keep.
const char* kForeign = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- made elsewhere -->
<conversation id="c1" version="2" extra="kept">
  <narrativeInfo id="n" name="Story" description="d"/>
  <dialogue language="en">
    <turn speakerId="B" endTime="900" startTime="100" sequenceNr="1" id="0001">
      <transcription id="0001"><utterance>caf&#233; one</utterance></transcription>
      <recognition id="0001"><utterance>cafe one</utterance>
        <word nr="1" startMs="100" endMs="400" prob="88"><text>cafe</text><alt>café</alt><alt>kaffee</alt></word>
      </recognition>
    </turn>
    <note>between turns</note>
    <turn id="0002" sequenceNr="2" startTime="900" endTime="1500"/>
    <?app keep-me?>
  </dialogue>
  <speakers><speaker id="SP_1" name="Jan"/></speakers>
  <unknown a="1">text</unknown>
</conversation>
)";
}  // namespace

// The recording's name and folder derive from the transcript path: talk.xml gives talk.wav, and
// the uri is the folder with its closing slash. The exact text pins the order of members and
// attributes as well as the defaults.
TEST(Document, NewDocumentHasTheFixedSkeleton) {
  QTemporaryDir dir;
  TranscriptDocument c;
  c.create(dir.filePath("talk.xml"));
  EXPECT_EQ(turnInside(c, 0), -1);
  EXPECT_EQ(c.turnCount(), 0);
  EXPECT_EQ(c.speakerCount(), 0);
  EXPECT_EQ(c.audioFile().filename(), "talk.wav");
  EXPECT_EQ(c.audioFile().uri(), dir.path() + "/");
  c.save(c.fileName());
  EXPECT_EQ(QString::fromUtf8(testfiles::readAll(c.fileName())),
            "<?xml version=\"1.0\"?>\n"
            "<conversation>\n"
            "  <speakers />\n"
            "  <audioFile filename=\"talk.wav\" uri=\"" + dir.path() + "/\" sampleSize=\"16\" "
            "sampleRate=\"16000\" duration=\"0\" />\n"
            "  <dialogue language=\"nl\" />\n"
            "</conversation>\n");
}

// Backslash paths are split the same way on any platform, so the file name and folder come out
// right for a Windows path on Linux too.
TEST(Document, MediaNameFollowsTheTranscriptName) {
  TranscriptDocument c;
  c.create("C:\\data\\talk.xml");
  EXPECT_EQ(c.fileName(), "C:\\data\\talk.xml");
  EXPECT_EQ(c.audioFile().filename(), "talk.wav");
  EXPECT_EQ(c.audioFile().uri(), "C:\\data\\");
  c.create("");  // keeps the name
  EXPECT_EQ(c.audioFile().uri(), "C:\\data\\");
  // The dot belongs to the folder and not to an extension, so .wav is appended and nothing is cut
  // off.
  EXPECT_EQ(wavNameFor("/a.b/noext"), "/a.b/noext.wav");
  EXPECT_EQ(c.dialogue().language(), "nl");
}

TEST(Document, TurnsAndWordsAreNumbered) {
  TranscriptDocument c;
  c.create("x.xml");
  XmlTurn t = c.addTurn();
  EXPECT_EQ(t.id(), "0001");
  EXPECT_EQ(t.sequenceNr(), 1);
  EXPECT_EQ(t.recognition().id(), "0001");
  EXPECT_EQ(t.transcription().utterance(), "");
  EXPECT_EQ(c.dialogue().indexOf(t), 0);
  EXPECT_EQ(c.turnCount(), 1);  // kept in step with the dialogue
  // Turn 1 exists already, so the loop brings the total to 10000. Ids are padded to four digits
  // and then grow: the turn at index 9998 is \"9999\" and the next is \"10000\".
  for (int i = 2; i <= 10000; ++i) t = c.addTurn();
  EXPECT_EQ(t.id(), "10000");
  EXPECT_EQ(c.dialogue().turn(9998).id(), "9999");
  EXPECT_EQ(c.dialogue().indexOf(t), 9999);
}

TEST(Document, ForeignMembersSurviveLoadAndSave) {
  QTemporaryDir dir;
  const QString path = testfiles::write(dir, "in.xml", kForeign);
  TranscriptDocument c;
  c.load(path);
  EXPECT_EQ(c.turnCount(), 2);  // <note> is no turn
  EXPECT_EQ(c.speakerCount(), 1);
  EXPECT_EQ(turnInside(c, 0), 0);
  // The file writes the accent as the reference &#233;, and the handle gives the character itself.
  EXPECT_EQ(c.dialogue().turn(0).transcription().utterance(), QString::fromUtf8("café one"));
  EXPECT_EQ(c.dialogue().turn(0).startTime(), 100);
  const XmlWord w = c.dialogue().turn(0).recognition().word().item(0);
  EXPECT_EQ(w.prob(), 88);
  EXPECT_EQ(w.alt().count(), 2);
  EXPECT_EQ(w.alt().item(0), QString::fromUtf8("café"));
  EXPECT_EQ(c.dialogue().turn(1).speakerId(), "");  // absent: reads as empty, saving adds it
  // A negative time is stored as given. The saved text below has speakerId right behind it,
  // because the save adds the absent attribute at the end of the turn.
  c.dialogue().turn(1).setEndTime(-5);
  c.save(dir.filePath("out.xml"));
  // A successful save to another path makes that path the document's name.
  EXPECT_EQ(c.fileName(), dir.filePath("out.xml"));

  const QString saved = QString::fromUtf8(testfiles::readAll(dir.filePath("out.xml")));
  for (const char* kept : {"<!-- made elsewhere -->", "extra=\"kept\"", "<narrativeInfo id=\"n\" name=\"Story\"",
                           "<note>between turns</note>", "<?app keep-me?>", "<unknown a=\"1\">text</unknown>",
                           "encoding=\"UTF-8\"", "endTime=\"-5\" speakerId=\"\""})
    EXPECT_TRUE(saved.contains(QString::fromUtf8(kept))) << kept;
  // Order of the foreign document stays: dialogue before speakers.
  EXPECT_LT(saved.indexOf("<dialogue"), saved.indexOf("<speakers"));

  // A second document reads the saved file, so the values are shown to come from disk and not from
  // the tree in memory.
  TranscriptDocument again;
  again.load(dir.filePath("out.xml"));
  EXPECT_EQ(again.dialogue().turn(1).endTime(), -5);
  EXPECT_EQ(again.dialogue().turn(0).recognition().word().item(0).text(), "cafe");
}

// Reading adds nothing; an absent child element appears on its first write, once, for
// every handle on it. Saving adds the members every transcript file carries.
TEST(Document, ReadsAddNothingAndSavingAddsTheFormatMembers) {
  QTemporaryDir dir;
  TranscriptDocument c;
  c.load(testfiles::write(
      dir, "bare.xml", "<conversation><dialogue><turn startTime=\"5\"/></dialogue></conversation>"));
  const XmlTurn t = c.dialogue().turn(0);
  // Both handles are taken while the turn has no transcription element, so neither can hold on to
  // an existing one.
  const XmlTranscription eerste = t.transcription();
  const XmlTranscription tweede = t.transcription();
  EXPECT_EQ(t.id(), "");
  EXPECT_EQ(eerste.utterance(), "");
  EXPECT_EQ(t.recognition().word().count(), 0);
  EXPECT_EQ(c.speakers().count(), 0);
  EXPECT_EQ(c.audioFile().filename(), "");
  // The raw nodes are asked here because the handles read an absent member as empty and could not
  // show whether reading had created it.
  EXPECT_FALSE(t.node().attribute("id"));
  EXPECT_FALSE(t.node().first_child());
  EXPECT_FALSE(c.conversation().node().child("speakers"));
  EXPECT_FALSE(c.conversation().node().child("audioFile"));

  // The first write creates the element. The other handle must then find it; a second
  // transcription would leave the two reading different text.
  eerste.setUtterance("een");
  EXPECT_EQ(tweede.utterance(), "een");
  tweede.setUtterance("twee");
  EXPECT_EQ(eerste.utterance(), "twee");
  EXPECT_EQ(t.transcription(), eerste);
  // Its word count was read above, and that alone must not have created it.
  EXPECT_FALSE(t.node().child("recognition"));

  c.save(dir.filePath("out.xml"));
  // The turn gains id and speakerId behind its own startTime, and the conversation gains speakers
  // and audioFile at its end. The missing endTime, recognition and dialogue language are not
  // filled in.
  EXPECT_EQ(testfiles::readAll(dir.filePath("out.xml")).toStdString(),
            "<?xml version=\"1.0\"?>\n"
            "<conversation>\n"
            "  <dialogue>\n"
            "    <turn startTime=\"5\" id=\"\" speakerId=\"\">\n"
            "      <transcription>\n"
            "        <utterance>twee</utterance>\n"
            "      </transcription>\n"
            "    </turn>\n"
            "  </dialogue>\n"
            "  <speakers />\n"
            "  <audioFile />\n"
            "</conversation>\n");
  // The container's handle finds the element the save added instead of adding another.
  c.speakers().add().setId("SP_1");
  EXPECT_EQ(c.conversation().node().select_nodes("speakers").size(), 1u);
  EXPECT_EQ(c.speakers().count(), 1);
}

TEST(Document, ReadsUtf16AndByteOrderMarks) {
  QTemporaryDir dir;
  const QString xml = QString::fromUtf8(
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><conversation><dialogue>"
      "<turn id=\"1\" startTime=\"0\"><transcription><utterance>één</utterance></transcription></turn>"
      "</dialogue></conversation>");
  // The mark FF FE announces little-endian units. utf16() gives units in the machine's own order,
  // so the two agree on a little-endian machine.
  QByteArray utf16("\xFF\xFE");
  // size() counts 16-bit units, hence twice as many bytes.
  utf16.append(reinterpret_cast<const char*>(xml.utf16()), xml.size() * 2);
  QByteArray utf8bom("\xEF\xBB\xBF");
  // The declaration has to name the encoding of the bytes that follow, so it changes along with
  // them.
  utf8bom.append(QString(xml).replace("UTF-16", "UTF-8").toUtf8());
  for (const QByteArray& bytes : {utf16, utf8bom}) {
    const QString path = testfiles::write(dir, "enc.xml", bytes);
    TranscriptDocument c;
    c.load(path);
    EXPECT_EQ(c.dialogue().turn(0).transcription().utterance(), QString::fromUtf8("één"));
    c.save(path);
    const QByteArray saved = testfiles::readAll(path);
    // Whatever came in, UTF-8 goes out, and the declaration is rewritten to match. startsWith also
    // shows that no byte order mark stands before it.
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << saved.left(60).toStdString();
    EXPECT_TRUE(saved.contains("\xC3\xA9\xC3\xA9n"));
  }
}

TEST(Document, BadFilesLeaveDocumentAndNameAsTheyWere) {
  QTemporaryDir dir;
  const QString good = testfiles::write(dir, "good.xml", kForeign);
  // Each message is a part the error text must contain, except \"broken\", which tells the loop to
  // skip that check. The binary bytes need an explicit length, since they start with a zero that
  // would otherwise end the string at once.
  const struct { const char* name; QByteArray bytes; const char* message; } cases[] = {
      {"broken.xml", "<conversation><dialogue>\n<turn></dialogue>", "line 2, column"},
      {"truncated.xml", QByteArray(kForeign).left(300), "not well-formed"},
      {"binary.xml", QByteArray("\x00\x01\x02garbage\xff", 12), "broken"},
      {"empty.xml", "", "no root element"},
      {"text.xml", "just some words", "no root element"},
  };
  for (const auto& c : cases) {
    const QString bad = testfiles::write(dir, c.name, c.bytes);
    TranscriptDocument doc;
    // A good document is opened anew for each case, so one failure cannot hide what the next one
    // does to the open document.
    doc.load(good);
    try {
      doc.load(bad);
      ADD_FAILURE() << c.name << " was read";
    } catch (const FormatError& e) {
      // The message names the refused file, not the one still open.
      EXPECT_TRUE(e.message().contains(bad)) << e.what();
      if (QByteArray(c.message) != "broken") {
        EXPECT_TRUE(e.message().contains(c.message)) << e.what();
      }
    }
    EXPECT_EQ(doc.fileName(), good) << c.name;
    EXPECT_EQ(doc.turnCount(), 2) << c.name;
    // A refused load must leave the file on disk alone too.
    EXPECT_EQ(testfiles::readAll(bad), c.bytes) << c.name;
  }
}

TEST(Document, MissingFileKeepsTheOpenDocument) {
  QTemporaryDir dir;
  TranscriptDocument c;
  c.load(testfiles::write(dir, "good.xml", kForeign));
  // Loading a path that does not exist returns without an error and changes nothing, whereas
  // loadConversation() below throws for the same path.
  c.load(dir.filePath("nothere.xml"));
  EXPECT_EQ(c.turnCount(), 2);
  EXPECT_EQ(turnInside(c, 0), 0);
  EXPECT_THROW(loadConversation(dir.filePath("nothere.xml")), FileError);
}

// Another program's XML is refused: reading it as an empty transcript would let a save
// fill it with transcript members. Latin-1 bytes in a UTF-8 document likewise.
TEST(Document, OtherRootOrOtherEncodingIsRefused) {
  QTemporaryDir dir;
  TranscriptDocument c;
  try {
    c.load(testfiles::write(dir, "other.xml", "<html><body/></html>"));
    ADD_FAILURE();
  } catch (const FormatError& e) {
    EXPECT_TRUE(e.message().contains("root element is <html>")) << e.message().toStdString();
  }
  try {
    c.load(testfiles::write(dir, "l1.xml", "<conversation>\n<speakers><speaker name=\"Ren\xe9\"/></speakers></conversation>"));
    ADD_FAILURE();
  } catch (const FormatError& e) {
    EXPECT_TRUE(e.message().contains("line 2, column 29")) << e.message().toStdString();
  }
  // Nothing was loaded before the two refusals, so there is still no conversation, and counting
  // turns on it gives 0.
  EXPECT_TRUE(c.conversation().isNull());
  EXPECT_EQ(c.turnCount(), 0);
}

TEST(Document, EmptyDialogueHasNoCurrentTurn) {
  QTemporaryDir dir;
  TranscriptDocument c;
  c.load(testfiles::write(dir, "empty.xml", "<conversation><dialogue/></conversation>"));
  EXPECT_EQ(c.turnCount(), 0);
  // Without turns the answer is -1, as for a new document.
  EXPECT_EQ(turnInside(c, 0), -1);
}

// The turns are found while the tree is checked: only the first dialogue's turn elements,
// in order, between other nodes; and an element at the deepest allowed level is read.
TEST(Document, TurnsOfTheFirstDialogueAmongOtherNodes) {
  QTemporaryDir dir;
  TranscriptDocument c;
  // Replacing each of 97 characters by a tag is a way to repeat the tag 97 times. With the inner
  // <a/> that makes 98 levels under the turn. Counting conversation as level 1 and turn as level
  // 3, the innermost element is at level 101.
  const QByteArray diep =
      QByteArray(97, '<').replace("<", "<a>") + "<a/>" + QByteArray(97, '<').replace("<", "</a>");
  c.load(testfiles::write(dir, "t.xml",
                                  "<conversation><speakers/><dialogue><!-- c --><turn id=\"1\"/><note/>text"
                                  "<turn id=\"2\">" +
                                      diep +
                                      "</turn><?app x?></dialogue>"
                                      "<dialogue><turn id=\"3\"/></dialogue></conversation>"));
  // The note, the text and the comment are no turns, and the turn in the second dialogue does not
  // count.
  ASSERT_EQ(c.turnCount(), 2);
  EXPECT_EQ(c.dialogue().turn(0).id(), "1");
  EXPECT_EQ(c.dialogue().turn(1).id(), "2");
  // The new turn joins the first dialogue, behind its other nodes, and the index follows with
  // position 2.
  c.dialogue().add().setId(QStringLiteral("4"));
  EXPECT_EQ(c.dialogue().count(), 3);
  EXPECT_EQ(c.dialogue().turn(2).id(), "4");

  // A long list is followed from both ends at once: every turn once, in order.
  QByteArray lang = "<conversation><dialogue>";
  for (int i = 0; i < 20000; ++i) {
    lang += "<turn id=\"" + QByteArray::number(i) + "\"/>";
    // A comment after every seventh turn, starting with turn 0, keeps the siblings from being
    // turns alone.
    if (i % 7 == 0) lang += "<!-- c -->";
  }
  c.load(testfiles::write(dir, "lang.xml", lang + "</dialogue></conversation>"));
  ASSERT_EQ(c.turnCount(), 20000);
  // Each id equals its position, so a turn that is skipped, doubled or out of order shows up at
  // its index.
  for (int i = 0; i < 20000; ++i)
    if (c.dialogue().turn(i).id() != QString::number(i)) FAIL() << "turn " << i;
}

TEST(Document, IntegerAttributeErrorsNameTheTurn) {
  QTemporaryDir dir;
  TranscriptDocument c;
  c.load(testfiles::write(dir, "t.xml", "<conversation><dialogue><turn startTime=\"1\"/><turn/>"
                                                "<turn startTime=\"x\"/></dialogue></conversation>"));
  try {
    (void)c.dialogue().turn(1).startTime();
    ADD_FAILURE();
  } catch (const ConversionError& e) {
    // The message counts turns from 1, so index 1 is called turn 2.
    EXPECT_EQ(e.message(), "Attribute 'startTime' of turn 2 is missing or empty, expected an integer");
  }
  // Text that is no number raises the same error type as a missing attribute. Index 3 is one past
  // the last of the three turns and gives an IndexError instead.
  EXPECT_THROW((void)c.dialogue().turn(2).startTime(), ConversionError);
  EXPECT_THROW((void)c.dialogue().turn(3), IndexError);
  const QByteArray before = testfiles::readAll(c.fileName());
  EXPECT_EQ(testfiles::readAll(c.fileName()), before);
}

TEST(Document, FailedSaveKeepsTheOldFileAndName) {
  QTemporaryDir dir;
  const QString path = testfiles::write(dir, "keep.xml", kForeign);
  TranscriptDocument c;
  c.load(path);
  // The folder does not exist, so the save has nowhere to write.
  const QString target = dir.filePath("nofolder/out.xml");
  try {
    c.save(target);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_TRUE(e.message().contains(target)) << e.what();
  }
  // The name moves to a new path only after a successful save, so the document still points at the
  // file it came from.
  EXPECT_EQ(c.fileName(), path);
  c.save("");  // writes nothing
  // Byte for byte the original, so neither save above has touched it.
  EXPECT_EQ(testfiles::readAll(path), QByteArray(kForeign));
}

TEST(Collections, InsertRemoveAndCopyKeepTheIndex) {
  XmlConversation conv = newConversation();
  XmlDialogue d = conv.dialogue();
  for (int i = 0; i < 5; ++i) d.add().setId(QString::number(i));
  // Starting from 0 1 2 3 4, the inserts give first 0 1 middle 2 3 4 last. Position 3 already
  // counts the turn put in front. Removing index 1 then drops turn 0.
  d.insert(0).setId("first");
  d.insert(3).setId("middle");
  d.insert(d.count()).setId("last");
  d.remove(1);
  QStringList ids;
  for (int i = 0; i < d.count(); ++i) ids << d.turn(i).id();
  EXPECT_EQ(ids, QStringList({"first", "1", "middle", "2", "3", "4", "last"}));
  // The copy keeps the id \"1\", so two turns now share it. indexOf() still gives 7, the copy's
  // own place, and not that of the turn it was copied from.
  const XmlTurn copy = d.appendCopy(d.turn(1));
  EXPECT_EQ(d.indexOf(copy), 7);
  EXPECT_EQ(copy.id(), "1");
  // The word goes to the turn \"middle\", which is then removed. The turn that moves into position
  // 2 must not show that word.
  d.turn(2).recognition().word().add().setNr(1);
  d.remove(2);
  EXPECT_EQ(d.turn(2).id(), "2");
  EXPECT_EQ(d.turn(2).recognition().word().count(), 0);
  d.clear();
  EXPECT_EQ(d.count(), 0);
  // Inserting at count() is allowed and appends, as above. The dialogue is now empty, so 1 is
  // already past the end.
  EXPECT_THROW(d.insert(1), IndexError);
}

TEST(Members, DecimalsUseTheShortestForm) {
  XmlConversation conv = newConversation();
  const struct { double v; const char* text; } cases[] = {
      {0.0, "0"}, {12.5, "12.5"}, {0.1, "0.1"}, {-3.0, "-3"}, {HUGE_VAL, "INF"}, {-HUGE_VAL, "-INF"}};
  for (const auto& c : cases) {
    conv.audioFile().setDuration(c.v);
    // The attribute text is checked as well as the value: 0.1 must not be written with the long
    // tail of its binary form, yet it has to read back as exactly the same double.
    EXPECT_STREQ(conv.audioFile().node().attribute("duration").value(), c.text);
    EXPECT_EQ(conv.audioFile().duration(), c.v);
  }
  // NaN compares unequal to itself, so it cannot go through the EXPECT_EQ of the table.
  conv.audioFile().setDuration(std::nan(""));
  EXPECT_TRUE(std::isnan(conv.audioFile().duration()));
}
