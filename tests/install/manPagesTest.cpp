// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages say what the programs' --help says: the same options, and for the
// command-line tools the same commands, and they render without a warning.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include "support/cliRun.h"
#include "support/testFiles.h"

namespace {
const QString kManFolder = QStringLiteral(TRELISSO_SOURCE_DIR "/packaging/man/");

// Every --name or -x a text names as an option. "--model_dir" and "--export=NONE" are the
// recognizer's and Slurm's own options, quoted in the help; "---" is a language value.
QSet<QString> optionsIn(const QString& text) {
  static const QRegularExpression option(QStringLiteral(R"((?<![\w-])(--[a-z][a-z0-9-]*|-[a-zA-Z])(?![\w=-]))"));
  QSet<QString> found;
  for (const QRegularExpressionMatch& m : option.globalMatch(text)) found.insert(m.captured(1));
  return found;
}

// The roff text as it reads: escaped hyphens as hyphens, without font changes.
QString plain(QString roff) {
  roff.replace(QStringLiteral("\\-"), QStringLiteral("-"));
  roff.remove(QRegularExpression(QStringLiteral(R"(\\f[BIRP])")));
  roff.remove(QStringLiteral("\\&"));
  return roff;
}

// A manual page's options, read from the tags of its .TP and .TQ items, under the
// subsection (.SS) they stand in: "" for the page's OPTIONS, the command's name under
// COMMANDS.
struct ManPage {
  QMap<QString, QSet<QString>> options;
  QSet<QString> all() const {
    QSet<QString> a;
    for (const QSet<QString>& s : options) a += s;
    return a;
  }
};

ManPage readManPage(const QString& name) {
  ManPage page;
  QString section;
  bool tagNext = false;
  for (const QString& line : QString::fromUtf8(testfiles::readAll(kManFolder + name + QStringLiteral(".1"))).split(u'\n')) {
    if (line.startsWith(QLatin1String(".SH"))) section.clear();
    if (line.startsWith(QLatin1String(".SS ")))
      section = plain(line.mid(4)).split(u' ', Qt::SkipEmptyParts).value(0);
    if (tagNext) {
      page.options[section] += optionsIn(plain(line));
      page.options[section];  // a command without options has its entry too
    }
    tagNext = line == QLatin1String(".TP") || line == QLatin1String(".TQ");
    if (line.startsWith(QLatin1String(".SS "))) page.options[section];
  }
  return page;
}

QString help(const char* program, const QStringList& args) {
  const clitest::CliRun r = clitest::run(QLatin1String(program), args);
  EXPECT_EQ(r.code, 0) << program << " " << args.join(u' ').toStdString() << ": " << r.err.toStdString();
  return QString::fromUtf8(r.out);
}

// The commands a tool's --help lists under "Commands:", each on a line of its own.
QSet<QString> commandsIn(const QString& helpText) {
  QSet<QString> commands;
  const qsizetype start = helpText.indexOf(QLatin1String("Commands:\n"));
  const qsizetype end = helpText.indexOf(QLatin1String("\n\n"), start);
  static const QRegularExpression line(QStringLiteral(R"(^  ([a-z][a-z-]*)\b)"), QRegularExpression::MultilineOption);
  for (const QRegularExpressionMatch& m : line.globalMatch(helpText.mid(start, end - start)))
    commands.insert(m.captured(1));
  return commands;
}

QStringList sorted(const QSet<QString>& s) {
  QStringList l(s.begin(), s.end());
  l.sort();
  return l;
}

TEST(ManPages, ListTheOptionsAndCommandsOfEachProgramsHelp) {
  const struct {
    const char* program;
    const char* page;
  } programs[] = {{TRELISSO_APP, "trelisso"},
                  {VELOMAR_APP, "velomar"},
                  {TRELISSO_CLI, "trelisso-cli"},
                  {VELOMAR_CLI, "velomar-cli"}};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.page);
    const ManPage page = readManPage(QLatin1String(p.page));
    const QString mainHelp = help(p.program, {QStringLiteral("--help")});
    QSet<QString> helpOptions = optionsIn(mainHelp);
    QSet<QString> manCommands = QSet<QString>(page.options.keyBegin(), page.options.keyEnd());
    manCommands.remove(QString());
    EXPECT_EQ(sorted(commandsIn(mainHelp)), sorted(manCommands)) << "the commands of --help and of the page";
    for (const QString& command : commandsIn(mainHelp)) {
      const QSet<QString> commandOptions = optionsIn(help(p.program, {command, QStringLiteral("--help")}));
      helpOptions += commandOptions;
      // A command's help may name another command's option; the page gives each its own.
      EXPECT_TRUE((page.options.value(command) - commandOptions).isEmpty())
          << command.toStdString() << ": the page gives options its --help does not know: "
          << sorted(page.options.value(command) - commandOptions).join(u' ').toStdString();
    }
    EXPECT_EQ(sorted(helpOptions), sorted(page.all())) << "the options of --help and of the page";
  }
}

TEST(ManPages, RenderWithoutWarnings) {
  const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
  if (groff.isEmpty()) GTEST_SKIP() << "groff is not installed (Debian: groff-base)";
  for (const char* page : {"trelisso", "velomar", "trelisso-cli", "velomar-cli"}) {
    const clitest::CliRun r = clitest::run(
        groff, {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), kManFolder + QLatin1String(page) + QStringLiteral(".1")});
    EXPECT_EQ(r.code, 0) << page;
    EXPECT_TRUE(r.err.isEmpty()) << page << ": " << r.err.toStdString();
  }
}
}  // namespace
