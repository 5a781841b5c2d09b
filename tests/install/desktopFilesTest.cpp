// SPDX-License-Identifier: GPL-3.0-or-later
// What `cmake --install` puts on the desktop: menu entries, AppStream metadata, icons and
// the MIME types, checked with the freedesktop.org tools and read back as a desktop
// would read them.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/cliRun.h"
#include "support/testFiles.h"

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {
const QString kPrefix = QStringLiteral(TRELISSO_APP_ID_PREFIX);

// The keys of a desktop entry file's main group (QSettings would take ";" for a comment).
QMap<QString, QString> desktopEntry(const QString& path) {
  QMap<QString, QString> keys;
  bool inMain = false;
  for (const QByteArray& line : testfiles::readAll(path).split('\n')) {
    if (line.startsWith('[')) inMain = line == "[Desktop Entry]";
    const qsizetype eq = line.indexOf('=');
    if (inMain && eq > 0) keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
  }
  return keys;
}

QString tool(const char* name) {
  return QStandardPaths::findExecutable(QLatin1String(name));
}

// Installs the desktop component of this build under a temporary prefix.
class InstalledDesktopFiles : public ::testing::Test {
 protected:
  QTemporaryDir root;
  QString share() const { return root.filePath(QStringLiteral("share")); }

  void SetUp() override {
    const clitest::CliRun r = clitest::run(
        QStringLiteral(CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(TRELISSO_BUILD_DIR), QStringLiteral("--component"),
         QStringLiteral("desktop"), QStringLiteral("--prefix"), root.path()});
    ASSERT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
  }

  QString desktopFile(const char* program) const {
    return share() + QStringLiteral("/applications/%1.%2.desktop").arg(kPrefix, QLatin1String(program));
  }
  QString metainfoFile(const char* program) const {
    return share() + QStringLiteral("/metainfo/%1.%2.metainfo.xml").arg(kPrefix, QLatin1String(program));
  }
};

TEST_F(InstalledDesktopFiles, PassTheFreedesktopValidators) {
  for (const char* t : {"desktop-file-validate", "appstreamcli"})
    if (tool(t).isEmpty()) GTEST_SKIP() << t << " is not installed (Debian: desktop-file-utils, appstream)";
  for (const char* program : {"Trelisso", "Velomar"}) {
    clitest::CliRun r = clitest::run(tool("desktop-file-validate"), {desktopFile(program)});
    // It prints hints and errors alike; a clean file prints nothing.
    EXPECT_EQ(r.code, 0) << program << ": " << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.trimmed().isEmpty()) << program << ": " << r.out.toStdString();
    r = clitest::run(tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                            QStringLiteral("--no-color"), metainfoFile(program)});
    EXPECT_EQ(r.code, 0) << program << ": " << r.out.toStdString() << r.err.toStdString();
  }
}

// Each entry starts its program, shows an icon the theme holds at every size, and
// Trelisso's opens the types its metadata announces.
TEST_F(InstalledDesktopFiles, EntriesNameTheirProgramIconsAndTypes) {
  const struct {
    const char* program;
    const char* exec;
    const char* genericName;
  } entries[] = {{"Trelisso", "trelisso %f", "Transcript corrector"},
                 {"Velomar", "velomar", "Recognizer script generator"}};
  for (const auto& e : entries) {
    const QMap<QString, QString> entry = desktopEntry(desktopFile(e.program));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QLatin1String(e.exec));
    EXPECT_EQ(entry.value(QStringLiteral("GenericName")), QLatin1String(e.genericName));
    const QString icon = entry.value(QStringLiteral("Icon"));
    ASSERT_FALSE(icon.isEmpty()) << e.program;
    for (const char* size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
      EXPECT_TRUE(QFile::exists(
          share() + QStringLiteral("/icons/hicolor/%1/apps/%2.png").arg(QLatin1String(size), icon)))
          << e.program << " " << size;
    EXPECT_TRUE(QFile::exists(share() + QStringLiteral("/icons/hicolor/scalable/apps/%1.svg").arg(icon)))
        << e.program;
    const QByteArray metainfo = testfiles::readAll(metainfoFile(e.program));
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + kPrefix.toUtf8() + '.' + e.program +
                                  ".desktop"))
        << e.program;
  }
  // A desktop entry's list ends in ";".
  QStringList types =
      desktopEntry(desktopFile("Trelisso")).value(QStringLiteral("MimeType")).split(QLatin1Char(';'));
  EXPECT_EQ(types.takeLast(), QString());
  EXPECT_EQ(types, (QStringList{"application/x-trelisso-transcript+xml", "application/json",
                                "application/x-subrip", "text/x-ctm"}));
  const QByteArray metainfo = testfiles::readAll(metainfoFile("Trelisso"));
  for (const QString& t : types)
    EXPECT_TRUE(metainfo.contains("<mediatype>" + t.toUtf8() + "</mediatype>")) << t.toStdString();
}

// With the system's MIME database and ours compiled together, as the package's trigger
// does, a transcript is told from other XML by its root element, and each file Trelisso
// opens gets the type its menu entry names.
TEST_F(InstalledDesktopFiles, MimeTypesRecogniseTheFilesTrelissoOpens) {
  const QString system = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
  if (tool("update-mime-database").isEmpty() || !QFile::exists(system))
    GTEST_SKIP() << "shared-mime-info is not installed";
  const QString packages = share() + QStringLiteral("/mime/packages");
  ASSERT_TRUE(QFile::copy(system, packages + QStringLiteral("/freedesktop.org.xml")));
  const clitest::CliRun r =
      clitest::run(tool("update-mime-database"), {QStringLiteral("-V"), share() + "/mime"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  // update-mime-database warns about a definition it does not understand, but goes on.
  EXPECT_FALSE(r.err.contains("trelisso.xml")) << r.err.toStdString();

  // This process has not read a MIME database yet: it reads ours.
  qputenv("XDG_DATA_DIRS", share().toLocal8Bit());
  qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("nothing")).toLocal8Bit());
  QTemporaryDir files;
  const struct {
    const char* name;
    QByteArray content;
    const char* type;
  } cases[] = {
      {"talk.xml", "<?xml version=\"1.0\"?>\n<conversation><speakers/><dialogue/></conversation>\n",
       "application/x-trelisso-transcript+xml"},
      {"indented.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n  <conversation id=\"7\">\n",
       "application/x-trelisso-transcript+xml"},
      {"other.xml", "<?xml version=\"1.0\"?>\n<waarden><titel>x</titel></waarden>\n", "application/xml"},
      {"talk.json", "{\"segments\": [], \"word_segments\": []}\n", "application/json"},
      {"talk.srt", "1\n00:00:00,000 --> 00:00:01,000\nHallo\n", "application/x-subrip"},
      {"talk.ctm", "talk 1 0.00 0.50 hallo 0.90\n", "text/x-ctm"},
      {"talk.spk", "talk 1 0.00 0.50 hallo 0.90 A\n", "text/x-ctm"},
  };
  QMimeDatabase db;
  for (const auto& c : cases) {
    const QString path = testfiles::write(files, QLatin1String(c.name), c.content);
    EXPECT_EQ(db.mimeTypeForFile(path).name(), QLatin1String(c.type)) << c.name;
  }
  EXPECT_TRUE(db.mimeTypeForName(QStringLiteral("application/x-trelisso-transcript+xml"))
                  .inherits(QStringLiteral("application/xml")));
}
}  // namespace
