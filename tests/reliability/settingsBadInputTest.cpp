// SPDX-License-Identifier: GPL-3.0-or-later
// Velomar's settings file, damaged in every way the corrector's readers are tested
// with: start-up says so in one status line that names the file and the place, runs on
// the defaults, and leaves the file as it was for the user to mend.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "generator/settingsFile.h"
#include "support/cliRun.h"
#include "support/testFiles.h"

namespace {
// Writes a settings file into a temporary folder, opens it through SettingsFile and judges the
// result by the status line and the values under root(). The damaged cases are changed copies of
// kGoed or bytes of their own, and each must leave the folder as it was. The good cases check that
// text is decoded correctly from UTF-8, UTF-16 and Latin-1, and that it survives a save and a
// second read. The expected lines and columns count into kGoed, so moving or rewording its text
// shifts them.
const QByteArray kGoed = R"(<?xml version="1.0"?>
<waarden aangepast="16-12-2026 09:12">
  <titel>Velomar</titel>
  <beschrijving>Interviews van café De Ruïne</beschrijving>
  <leesdir>/home/user/interviews/</leesdir>
  <fontgr>14</fontgr>
  <cuda>true</cuda>
</waarden>
)";

struct Instelling {
  const char* naam;
  // Called in the test body, so the bulky nested input is built only by the test that writes it.
  std::function<QByteArray()> inhoud;
  // A regular expression searched for anywhere in the status, so literal brackets in it need
  // escaping.
  const char* plaats;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Instelling.
void PrintTo(const Instelling& g, std::ostream* os) { *os << g.naam; }

class SlechteInstellingen : public testing::TestWithParam<Instelling> {};

TEST_P(SlechteInstellingen, RunOnDefaultsAndLeaveTheFile) {
  const Instelling& g = GetParam();
  QTemporaryDir dir;
  const QString pad = testfiles::write(dir, SettingsFile::fileName(), g.inhoud());
  // Taken before SettingsFile exists, so a write by its constructor would show up as well as one
  // by the opening.
  const auto voor = clitest::folderSnapshot(dir.path());
  SettingsFile s(dir.path());
  const QString status = s.openSettingsAtStart();
  EXPECT_TRUE(status.startsWith("Settings not usable")) << status.toStdString();
  EXPECT_FALSE(status.contains('\n')) << status.toStdString();
  EXPECT_TRUE(status.contains(pad)) << status.toStdString();
  EXPECT_TRUE(status.contains(QRegularExpression(QLatin1String(g.plaats)))) << status.toStdString();
  // kGoed holds 14, so a 0 after the Latin-1 case shows that no value was kept from a file that
  // was refused.
  EXPECT_EQ(s.root().fontSize(), 0);
  EXPECT_EQ(clitest::folderSnapshot(dir.path()), voor);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SlechteInstellingen,
    testing::Values(
        Instelling{"Truncated", [] { return kGoed.left(kGoed.indexOf("</leesdir>")); }, R"(line 5, column \d+)"},
        Instelling{"Garbage", [] {
                   static const char rommel[] = "\x01\xff garbage <<>> \x00\x02";
                   // The length is given because the bytes hold a zero, at which a plain C string
                   // would end; the minus 1 drops the closing terminator.
                   return QByteArray(rommel, sizeof rommel - 1);
                 }, R"(line 1, column \d+)"},
        Instelling{"Empty", [] { return QByteArray(); }, "line 1, column 1"},
        Instelling{"Latin1", [] { return QString::fromUtf8(kGoed).toLatin1(); }, "line 4, column 35"},
        Instelling{"ReferenceToNoCharacter",
                   [] { return QByteArray(kGoed).replace("<titel>Velomar", "<titel>Velomar &#xD800;"); },
                   "does not exist \\(line 3, column \\d+\\)"},
        Instelling{"OtherRoot", [] { return QByteArray("<conversation><dialogue/></conversation>"); },
                   "root element \"conversation\""},
        Instelling{"DeeplyNested",
                   [] {
                     // Each replace turns 50000 single characters into as many tags. With waarden
                     // as level 1, the 32nd <a> is level 33 and starts at column 9 + 31 * 3 + 1 =
                     // 103.
                     return "<waarden>" + QByteArray(50000, '<').replace("<", "<a>") +
                            QByteArray(50000, '<').replace("<", "</a>") + "</waarden>";
                   },
                   "more than 32 levels deep \\(line 1, column 1\\d\\d\\)"}),
    [](const auto& info) { return std::string(info.param.naam); });

TEST(GoedeInstellingen, Utf16WithItsMarkReadsAsUtf8) {
  for (const bool utf16 : {false, true}) {
    QTemporaryDir dir;
    const QString tekst = QString::fromUtf8(kGoed);
    // No encoding is declared in kGoed, so the mark FF FE alone tells that this is UTF-16. size()
    // counts 16-bit units, hence the times 2 for bytes.
    testfiles::write(dir, SettingsFile::fileName(),
                     utf16 ? QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(tekst.utf16()),
                                                                 tekst.size() * 2)
                           : kGoed);
    SettingsFile s(dir.path());
    EXPECT_TRUE(s.openSettingsAtStart().startsWith("Settings are read from")) << utf16;
    EXPECT_EQ(s.root().description(), "Interviews van café De Ruïne") << utf16;
    EXPECT_EQ(s.root().fontSize(), 14) << utf16;
  }
}

// A file that declares another encoding is held as UTF-8 and was saved as UTF-8 under
// the old declaration; the next start then read every accent as two characters. The
// inputs under tests/data/fuzz-settings-* are the ones fuzzing found it with.
TEST(GoedeInstellingen, TextSurvivesSavingWhateverTheFileDeclared) {
  QStringList bestanden = QDir(testfiles::dataPath(QString())).entryList({"fuzz-settings-*"}, QDir::Files);
  bestanden.prepend(QString());  // the plain case: a Latin-1 file that says so
  for (const QString& bestand : bestanden) {
    SCOPED_TRACE(bestand.toStdString());
    QTemporaryDir dir;
    const QByteArray inhoud =
        bestand.isEmpty()
            ? QString::fromUtf8(kGoed).replace(R"(version="1.0")", R"(version="1.0" encoding="ISO-8859-1")").toLatin1()
            : testfiles::readAll(testfiles::dataPath(bestand));
    testfiles::write(dir, SettingsFile::fileName(), inhoud);
    SettingsFile s(dir.path());
    ASSERT_TRUE(s.openSettingsAtStart().startsWith("Settings are read from"));
    SettingsValues v;
    // For a fuzz input the whole raw file becomes the description, so its markup and odd
    // characters must survive being stored as text.
    v.description = bestand.isEmpty() ? s.root().description() : QString::fromUtf8(inhoud);
    v.startDirectory = s.root().startDirectory();
    ASSERT_TRUE(s.saveSettings(v).startsWith("Settings are stored in"));

    // A second object, so the values compared come from the saved file and not from memory.
    SettingsFile terug(dir.path());
    ASSERT_TRUE(terug.openSettingsAtStart().startsWith("Settings are read from"));
    EXPECT_EQ(terug.root().description().toStdString(), v.description.toStdString());
    EXPECT_EQ(terug.root().startDirectory().toStdString(), v.startDirectory.toStdString());
    if (bestand.isEmpty()) {
      // Comparing the two reads is not enough: an é misread at the first opening could come back
      // equally wrong.
      EXPECT_EQ(v.description, "Interviews van café De Ruïne");
    }
  }
}
}  // namespace
