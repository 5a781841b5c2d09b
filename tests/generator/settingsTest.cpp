// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include "generator/settingsFile.h"
#include "support/testFiles.h"

namespace {
// Checks how the settings file is created, read, saved and reformatted, and which status line
// comes back. A fresh temporary folder belongs to each test; writeFile can put a prepared XML file
// there before a SettingsFile is built on it. Such a test calls openSettingsAtStart first, then
// reads or saves. What the object reports is compared with the file itself, which elementsOnDisk,
// onDisk and testfiles::readAll read anew from disk, so a value held only in memory does not pass.
class Settings : public ::testing::Test {
 protected:
  // Test mode makes QStandardPaths answer with separate test locations, so the default folder
  // asked for below is not the user's real one. It stays on for the rest of the process.
  void SetUp() override { QStandardPaths::setTestModeEnabled(true); }

  // Only builds the path and creates nothing, so a first start finds no folder at all unless
  // writeFile ran before.
  QString folder() const { return dir.filePath("Velomar"); }
  QString file() const { return dir.filePath("Velomar/velomarsetting.xml"); }
  // Makes the folder first, since no SettingsFile has run yet when a test prepares its input. A
  // second call replaces the earlier file.
  void writeFile(const QByteArray& xml) const {
    QDir().mkpath(folder());
    testfiles::write(dir, "Velomar/velomarsetting.xml", xml);
  }
  // The child element names of "waarden" in the file.
  QStringList elementsOnDisk() const {
    // The order of the names is the document order, which the tests compare too. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file().toUtf8().constData()));
    QStringList names;
    for (pugi::xml_node c : doc.child("waarden").children()) names << c.name();
    return names;
  }
  // Gives "" for an empty element, but also for a missing element or a file that does not load,
  // because pugixml's null nodes yield empty text. Where presence matters, elementsOnDisk has to
  // be asked as well.
  QString onDisk(const char* element) const {
    pugi::xml_document doc;
    doc.load_file(file().toUtf8().constData());
    return QString::fromUtf8(doc.child("waarden").child(element).text().get());
  }

  // GoogleTest builds a new fixture object for each test, so the folder starts empty and is
  // deleted with it.
  QTemporaryDir dir;
};
}  // namespace

TEST_F(Settings, FolderIsTheApplicationDataFolder) {
  const QString f = defaultSettingsFolder();
  EXPECT_TRUE(f.endsWith(QDir::separator()));
  // cleanPath drops the trailing separator checked above, so both sides compare as plain folder
  // paths.
  EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(f)),
            QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

TEST_F(Settings, FirstStartWritesTheDefaults) {
  SettingsFile s(folder());
  EXPECT_EQ(s.openSettingsAtStart(), "Settings are set to default values");
  EXPECT_EQ(s.folder(), QDir::toNativeSeparators(folder()) + QDir::separator());
  const QByteArray bytes = testfiles::readAll(file());
  // A first start puts the root directly after the declaration, with no line break. The indented
  // layout appears only after a save, as the next test shows.
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\"?><waarden aangepast=\"")) << bytes.constData();
  // Only six elements are written at first; the full list of 32 comes with saveSettings.
  EXPECT_EQ(elementsOnDisk(), (QStringList{"titel", "auteur", "beschrijving", "leesdir", "hftoken", "taal"}));
  EXPECT_EQ(onDisk("titel"), "Velomar-file");
  EXPECT_EQ(onDisk("auteur"), "Zolvaar");
  EXPECT_EQ(onDisk("beschrijving"), "Program to transcribe AV-files with Whisper or WhisperX");
  EXPECT_EQ(onDisk("leesdir"), s.folder());
  EXPECT_EQ(onDisk("hftoken"), "");
  EXPECT_FALSE(s.root().changedAt().isEmpty());
  EXPECT_EQ(s.startDirectory(), s.folder());
}

TEST_F(Settings, SaveWritesAllThirteenInOrderThenTheScriptTypeAndKeepsTheCreationTime) {
  QString created;
  {
    // The inner scope ends the first object before the second one opens the same file, so the
    // creation time can reach the second only through the disk.
    SettingsFile first(folder());
    first.openSettingsAtStart();
    created = first.root().changedAt();
  }
  SettingsFile s(folder());
  EXPECT_EQ(s.openSettingsAtStart(), "Settings are read from: " + s.filePath());
  SettingsValues v;
  // The line break must survive as it is within the element, without being indented or folded by
  // the layout.
  v.description = "line one\nline two";
  v.startDirectory = "/data/rec/";
  v.language = "Dutch";
  v.model = "Large-v2";
  v.fp = "FP16";
  v.fontSize = 14;
  v.cuda = true;
  v.scriptType = ScriptType::Sh;
  v.outputFormat = "json";
  // Only the maximum is set. The unset minimum must come out as an empty element, not as 0.
  v.maxSpeakers = 3;
  v.slurm.time = "02:00:00";
  EXPECT_EQ(s.saveSettings(v), "Settings are stored in: " + s.filePath());

  EXPECT_EQ(elementsOnDisk(),
            (QStringList{"titel",       "auteur",      "beschrijving", "leesdir",        "hftoken",
                         "taal",        "model",       "fp",           "fontgr",         "cuda",
                         "transcribe",  "diarisatie",  "sluit",        "scripttype",     "outputformat",
                         "minspeakers", "maxspeakers", "batchsize",    "slurmpartition", "slurmtime",
                         "slurmmem",    "slurmcpus",   "slurmaccount", "slurmparallel", "slurmqos",  "slurmconstraint",
                         "slurmgputype", "slurmmailtype", "slurmmailuser", "slurmsetup", "engine", "modeldir"}));
  EXPECT_EQ(onDisk("scripttype"), "sh");
  EXPECT_EQ(onDisk("outputformat"), "json");
  EXPECT_EQ(onDisk("minspeakers"), "");
  EXPECT_EQ(onDisk("maxspeakers"), "3");
  EXPECT_EQ(onDisk("slurmtime"), "02:00:00");
  const QByteArray bytes = testfiles::readAll(file());
  EXPECT_TRUE(bytes.contains("\n  <titel>Velomar</titel>\n")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("<beschrijving>line one\nline two</beschrijving>"));
  // The attribute still holds the time of the first start: saving does not renew it, whatever
  // changedAt suggests.
  EXPECT_TRUE(bytes.contains("aangepast=\"" + created.toUtf8() + "\""));
  EXPECT_EQ(onDisk("auteur"), "Zolvaar");
  EXPECT_EQ(onDisk("fontgr"), "14");
  EXPECT_EQ(onDisk("cuda"), "true");
  EXPECT_EQ(onDisk("transcribe"), "true");  // translation off
  EXPECT_EQ(onDisk("diarisatie"), "false");
  EXPECT_EQ(onDisk("leesdir"), "/data/rec/");
  // The title is asked for after takeOver, which brings the values of the saved document into the
  // object.
  s.takeOver();
  EXPECT_EQ(s.title(), "Velomar");
  EXPECT_EQ(s.startDirectory(), "/data/rec/");
}

TEST_F(Settings, ReadingRules) {
  // Near misses of the accepted spelling: "True" has a capital and " true" a leading blank. Only
  // the exact text "true" counts as on, and a font size that is no number reads as 0.
  writeFile(R"(<?xml version="1.0"?>
<waarden aangepast="x"><cuda>True</cuda><diarisatie>true</diarisatie><sluit> true</sluit><fontgr>abc</fontgr></waarden>)");
  SettingsFile s(folder());
  s.openSettingsAtStart();
  const SettingsNode w = s.root();
  EXPECT_FALSE(SettingsNode::isTrue(w.cuda()));
  EXPECT_TRUE(SettingsNode::isTrue(w.diarization()));
  EXPECT_FALSE(SettingsNode::isTrue(w.shutdown()));
  EXPECT_EQ(w.fontSize(), 0);
  // The node is const yet the change is seen on the next read: it is a handle to the document, not
  // a copy of the values.
  w.setFontSize(17);
  EXPECT_EQ(w.fontSize(), 17);
  // Elements the file lacked are there, empty, after start-up.
  EXPECT_TRUE(w.node().child("model"));
  EXPECT_EQ(w.model(), "");
}

TEST_F(Settings, UnknownElementsStayInTheirPlace) {
  writeFile(R"(<?xml version="1.0"?>
<waarden aangepast="1-1-2024 10:00:00"><titel>T</titel><extra kind="x">kept</extra><auteur>A</auteur></waarden>)");
  SettingsFile s(folder());
  s.openSettingsAtStart();
  s.saveSettings({});
  const QStringList names = elementsOnDisk();
  ASSERT_GE(names.size(), 3);
  // The unknown element sits between two known ones, so a save that rebuilt the list or appended
  // strangers at the end would fail here. Its attribute and text are checked below.
  EXPECT_EQ(names.mid(0, 3), (QStringList{"titel", "extra", "auteur"}));
  EXPECT_TRUE(testfiles::readAll(file()).contains("<extra kind=\"x\">kept</extra>"));
}

TEST_F(Settings, TokenMovesOutOfTheFileOnlyWhenStored) {
  const QByteArray xml =
      R"(<?xml version="1.0"?><waarden aangepast="x"><hftoken>hf_secret</hftoken></waarden>)";
  writeFile(xml);
  SettingsFile s(folder());
  s.openSettingsAtStart();
  EXPECT_EQ(s.root().token(), "hf_secret");

  SettingsValues failed;
  // A non-empty tokenStoreError tells saveSettings that the token has no other home yet. The
  // settings are still saved, the status adds the failure, and the token text itself must not show
  // up in it.
  failed.tokenStoreError = "no Secret Service";
  const QString status = s.saveSettings(failed);
  EXPECT_TRUE(status.startsWith("Settings are stored in: ")) << status.toStdString();
  EXPECT_TRUE(status.contains("token could not be stored")) << status.toStdString();
  EXPECT_FALSE(status.contains("hf_secret"));
  EXPECT_EQ(onDisk("hftoken"), "hf_secret");  // not lost while the store is away

  // Default values carry no store error, so this save empties the element. The raw bytes are
  // searched too, in case the token lingers anywhere else in the file.
  s.saveSettings({});
  EXPECT_EQ(onDisk("hftoken"), "");
  EXPECT_FALSE(testfiles::readAll(file()).contains("hf_secret"));
}

TEST_F(Settings, UnusableFileIsLeftAloneUntilSave) {
  struct Case {
    const char* name;
    QByteArray xml;
    const char* says;
  };
  const Case cases[] = {
      {"not well-formed", "<?xml version=\"1.0\"?>\n<waarden>\n  <titel>x</auteur>\n</waarden>",
       "line 3, column"},
      {"other root", "<?xml version=\"1.0\"?><settings/>", "root element \"settings\""},
  };
  for (const Case& c : cases) {
    writeFile(c.xml);
    SettingsFile s(folder());
    const QString status = s.openSettingsAtStart();
    EXPECT_TRUE(status.contains(c.says)) << c.name << ": " << status.toStdString();
    EXPECT_TRUE(status.contains(file())) << c.name;
    // Compared byte for byte: start-up must not write defaults over a file that a user might still
    // repair by hand.
    EXPECT_EQ(testfiles::readAll(file()), c.xml) << c.name;
    s.takeOver();
    // The defaults are in use in memory although the file on disk was left as it was.
    EXPECT_EQ(s.title(), "Velomar-file") << c.name;

    EXPECT_TRUE(s.saveSettings({}).startsWith("Settings are stored in: ")) << c.name;
    EXPECT_EQ(elementsOnDisk().size(), 32)
        << c.name;  // the thirteen, the script type, the run and Slurm options
  }
}

TEST_F(Settings, FormatKeepsDeclarationAttributeAndTexts) {
  writeFile(
      "<?xml version=\"1.0\"?><waarden aangepast=\"a &amp; b\"><titel>  two  blanks </titel>"
      "<beschrijving>one\ntwo</beschrijving><x><y>deep</y></x></waarden>");
  // Only layout may change: the entity, the double blanks and the line break inside a text stay.
  // Elements with text keep it on their own line, while x, which holds an element, is opened up
  // with two more blanks for each level.
  formatSettingsFile(file());
  EXPECT_EQ(testfiles::readAll(file()),
            "<?xml version=\"1.0\"?>\n<waarden aangepast=\"a &amp; b\">\n  <titel>  two  blanks </titel>\n"
            "  <beschrijving>one\ntwo</beschrijving>\n  <x>\n    <y>deep</y>\n  </x>\n</waarden>\n");
}
