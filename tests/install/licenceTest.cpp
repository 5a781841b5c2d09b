// SPDX-License-Identifier: GPL-3.0-or-later
// The licence travels with every file: the licence statement at the root and an SPDX line
// at the head of each source file, so a file copied out of the project still says what it is.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QStringList>

namespace {
const QString kRoot = QStringLiteral(TRELISSO_SOURCE_DIR);
const QByteArray kTag = "SPDX-License-Identifier: GPL-3.0-or-later";

bool isSource(const QString& relative) {
  static const QStringList kSkipped = {"tests/data/", "data/", "fuzz/seeds/", "fuzz/dicts/", "fuzz/corpus/",
                                       "fuzz/artifacts/", "build/", ".git/", "tools/webvtt/node_modules/"};
  for (const QString& s : kSkipped)
    if (relative.startsWith(s)) return false;
  static const QStringList kEndings = {".cpp", ".h", ".js", ".cmake", ".sh", ".py", ".praat"};
  for (const QString& e : kEndings)
    if (relative.endsWith(e)) return true;
  return relative.endsWith(QLatin1String("CMakeLists.txt"));
}
}  // namespace

TEST(Licence, TheGplNamedAtTheRootAndAnSpdxLineInEverySourceFile) {
  QFile licence(kRoot + QStringLiteral("/LICENSE"));
  ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
  const QByteArray text = licence.readAll();
  EXPECT_TRUE(text.contains("GNU GENERAL PUBLIC LICENSE") && text.contains("Version 3, 29 June 2007"));

  QStringList without;
  int checked = 0;
  QDirIterator it(kRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = path.mid(kRoot.size() + 1);
    if (!isSource(relative) || relative.startsWith(QLatin1String(".ci/"))) continue;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    // The first line, or the second after a "#!" line.
    QByteArray head = f.readLine();
    if (head.startsWith("#!")) head = f.readLine();
    ++checked;
    if (!head.contains(kTag)) without << relative;
  }
  EXPECT_GT(checked, 100);
  EXPECT_TRUE(without.isEmpty()) << without.join(QLatin1Char('\n')).toStdString();
}
