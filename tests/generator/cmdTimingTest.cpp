// SPDX-License-Identifier: GPL-3.0-or-later
// The timing lines of the Windows script, run by a small model of the command
// interpreter: percent expansion of a line (of a whole parenthesised block at once),
// for /F over a string, set, set /A with cmd's operators and number rules, if and echo.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <deque>
#include <map>
#include <stdexcept>

#include "generator/scriptComposition.h"

namespace {
// Orders variable names without regard to case, as cmd does: a test that reads vars["Duur"] finds
// what a line stored under DUUR.
struct NoCase {
  bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// A line goes from run through expand to execute, and a for block through runFor, which calls
// execute for its body. set /A goes on to setA, a recursive descent parser over text_ and pos_. A
// form of line that execute does not know throws through fail, so a new kind of script line has to
// be modelled here first. Variables and output stay between calls of run.
class MiniCmd {
 public:
  // Must hold enough readings before run; value takes them from the front and throws when none is
  // left.
  std::deque<QString> times;  // what %time% gives, one per expansion
  // Values are kept as text, like environment variables, and number parses them again at each use
  // in set /A.
  std::map<QString, QString, NoCase> vars;
  QStringList shown;     // echo to the console
  QStringList reported;  // echo >> the results file
  int recognizerExit = 0;

  void run(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines.at(i).startsWith("for /F")) {
        // The block ends at the first line that is exactly a closing parenthesis; an indented one
        // does not count.
        qsizetype end = i + 1;
        while (end < lines.size() && lines.at(end) != ")") ++end;
        if (end == lines.size()) fail("unclosed block");
        runFor(lines.mid(i, end - i + 1));
        // The increment of the loop then steps past the closing parenthesis.
        i = end;
      } else {
        execute(expand(lines.at(i)), {});
      }
    }
  }

 private:
  [[noreturn]] static void fail(const QString& why) { throw std::runtime_error(why.toStdString()); }

  QString value(const QString& name) {
    // A variable that a script itself calls time hides the clock, as in cmd.
    if (name.compare("time", Qt::CaseInsensitive) == 0 && !vars.count(name)) {
      if (times.empty()) fail("%time% read more often than expected");
      const QString t = times.front();
      times.pop_front();
      return t;
    }
    const auto it = vars.find(name);
    // An undefined name gives empty text. Looking it up with find leaves vars as it was, where the
    // index operator would add an entry.
    return it == vars.end() ? QString() : it->second;
  }

  // Phase one of a batch line: %% and %name% or %name:~start,length%.
  QString expand(const QString& line) {
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
      if (line.at(i) != '%') {
        out += line.at(i);
        continue;
      }
      // A doubled sign becomes one, so %%a reaches runFor as the loop variable %a, and %% in
      // arithmetic becomes the remainder operator.
      if (i + 1 < line.size() && line.at(i + 1) == '%') {
        out += '%';
        ++i;
        continue;
      }
      const qsizetype close = line.indexOf('%', i + 1);
      if (close < 0) fail("unpaired % in: " + line);
      const QString inner = line.mid(i + 1, close - i - 1);
      // With " 9:59:00,42" in starttijd, %starttijd:~0,2% gives " 9", its blank included. Offsets
      // with a minus sign do not match, and the whole text is then looked up as a name.
      static const QRegularExpression sub(R"(^([^:]+):~(\d+),(\d+)$)");
      const QRegularExpressionMatch m = sub.match(inner);
      out += m.hasMatch() ? value(m.captured(1)).mid(m.captured(2).toInt(), m.captured(3).toInt())
                          : value(inner);
      // Scanning goes on behind the closing sign, so a per cent sign inside a substituted value is
      // not expanded again.
      i = close;
    }
    return out;
  }

  void runFor(QStringList block) {
    // A body line therefore can't see through %name% what an earlier body line has set. The
    // script's second block uses the bare names end and start in set /A, which are read when the
    // line runs.
    for (QString& l : block) l = expand(l);  // the whole block is read, and expanded, before it runs
    static const QRegularExpression head(R"re(^for /F "([^"]*)" %([a-z]) in \("([^"]*)"\) do \($)re");
    const QRegularExpressionMatch m = head.match(block.first());
    if (!m.hasMatch()) fail("unknown for: " + block.first());
    const QString options = m.captured(1);
    const qsizetype d = options.indexOf("delims=");
    // The blank in "delims=:., " is itself a delimiter, hence no trimming; 7 is the length of
    // "delims=".
    const QString delims = d < 0 ? QString(" \t") : options.mid(d + 7);  // to the end of the options
    static const QRegularExpression range(R"(tokens=1-(\d))");
    const int count = range.match(options).captured(1).toInt();
    QStringList tokens;
    QString token;
    // The delimiter added at the end closes the last token; without it the 30 of 10:00:30 would be
    // lost. Delimiters in a row count as one, so the blank before " 9:59:00" makes no empty first
    // token.
    for (const QChar c : m.captured(3) + delims.left(1)) {
      if (!delims.contains(c)) {
        token += c;
      } else if (!token.isEmpty()) {
        tokens << token;
        token.clear();
      }
    }
    if (tokens.isEmpty()) return;  // nothing to run the body for
    std::map<QChar, QString> forVars;
    // Letters run on from the one in the head: %a with tokens=1-4 fills a to d. A time cut to
    // eight characters has three tokens, so %d becomes empty and "100%d % 100" turns into "100 %
    // 100", which is 0.
    for (int t = 0; t < count; ++t) forVars[QChar(m.captured(2).at(0).unicode() + t)] = tokens.value(t);
    for (const QString& body : block.mid(1, block.size() - 2)) execute(body.trimmed(), forVars);
  }

  void execute(QString command, const std::map<QChar, QString>& forVars) {
    // A sign is replaced when the letter follows it directly, so the remainder sign, with a blank
    // behind it, stays.
    for (const auto& [letter, v] : forVars) command.replace(QString('%') + letter, v);
    static const QRegularExpression ifCmd(R"(^if (\S+) (lss|gtr) (\S+) (.*)$)",
                                          QRegularExpression::CaseInsensitiveOption);
    // if [not] "a"=="b" (then) else other   |   if [not] "a"=="b" then
    static const QRegularExpression ifEqual(
        R"re(^if (not )?"([^"]*)"=="([^"]*)" (?:\((.*)\) else (.*)|(.*))$)re");
    // Group 1 holds "not ", groups 4 and 5 the two branches of the form with else, and group 6 the
    // command of the form without.
    const QRegularExpressionMatch e = ifEqual.match(command);
    const QRegularExpressionMatch i = ifCmd.match(command);
    if (e.hasMatch()) {
      // The inequality flips the comparison when "not " is there: for exit code 3, "3"=="0" is
      // false, and with not it holds.
      const bool holds = (e.captured(2) == e.captured(3)) != e.hasCaptured(1);
      if (e.hasCaptured(4))
        execute(holds ? e.captured(4) : e.captured(5), {});
      else if (holds)
        execute(e.captured(6), {});
    } else if (i.hasMatch()) {
      bool ok1 = false, ok2 = false;
      const int a = i.captured(1).toInt(&ok1), b = i.captured(3).toInt(&ok2);
      // cmd would fall back to comparing text, where 10 comes before 9, so an operand that is not
      // a number stops the run.
      if (!ok1 || !ok2) fail("if compares text: " + command);
      const bool less = i.captured(2).compare("lss", Qt::CaseInsensitive) == 0;
      if (less ? a < b : a > b) execute(i.captured(4), {});
    } else if (command.startsWith("rem ") || command.isEmpty()) {
    } else if (command == "echo.") {
      shown << QString();
    } else if (command.startsWith("echo ")) {
      const qsizetype to = command.indexOf(" >> ");
      if (to >= 0)
        reported << command.mid(5, to - 5);
      else
        shown << command.mid(5);
    } else if (command.startsWith("set /A ", Qt::CaseInsensitive)) {
      // The quotes keep cmd from acting on & and >> in the expression; they are no part of it.
      QString expr = command.mid(7);
      if (expr.startsWith('"') && expr.endsWith('"')) expr = expr.mid(1, expr.size() - 2);
      setA(expr);
    } else if (command.startsWith("set \"") && command.endsWith('"')) {
      // For set "Duur=Failed (exit 3)" the sign is at 9 and the size is 26, so the value is the 15
      // characters from 10, without the closing quote.
      const qsizetype eq = command.indexOf('=');
      vars[command.mid(5, eq - 5)] = command.mid(eq + 1, command.size() - eq - 2);
    } else if (command.startsWith("set ")) {
      const qsizetype eq = command.indexOf('=');
      vars[command.mid(4, eq - 4)] = command.mid(eq + 1);
    } else if (command.startsWith("whisper")) {
      // Stored as an ordinary variable, which the script copies to velomarrc in its next line.
      vars["ERRORLEVEL"] = QString::number(recognizerExit);
    } else {
      fail("unknown command: " + command);
    }
  }

  // set /A: 32-bit integers; a leading 0 means octal, where 8 and 9 are errors.
  void setA(const QString& expr) {
    if (expr.contains(QRegularExpression(R"(\)[+-])")))
      fail("a closing parenthesis followed by + or -: " + expr);
    // All parser methods share these two members, so both are set before comma starts.
    text_ = expr;
    pos_ = 0;
    comma();
    skip();
    // Text left over means two operands without an operator, as in "1 2".
    if (pos_ != text_.size()) fail("Missing operator: " + expr);
  }

  void skip() {
    while (pos_ < text_.size() && text_.at(pos_) == ' ') ++pos_;
  }
  // Moves on only after a match, so callers can try one operator after another.
  bool take(const QString& op) {
    skip();
    if (!text_.mid(pos_).startsWith(op)) return false;
    // An operator followed by '=' is a compound assignment, handled elsewhere.
    if (op.size() == 1 && pos_ + 1 < text_.size() && text_.at(pos_ + 1) == '=' &&
        QString("+-*/%&|^").contains(op))
      return false;
    pos_ += op.size();
    return true;
  }
  // An unset variable counts as 0. "08" is refused as octal, which is why the script puts 100
  // before each part: 10008 % 100 is 8.
  static qint32 number(const QString& t) {
    bool ok = false;
    qint32 v = 0;
    if (t.isEmpty())
      return 0;
    else if (t.startsWith("0x", Qt::CaseInsensitive))
      v = t.mid(2).toInt(&ok, 16);
    else if (t.size() > 1 && t.startsWith('0'))
      v = t.toInt(&ok, 8);
    else
      v = t.toInt(&ok, 10);
    if (!ok) fail("Invalid number: " + t);
    return v;
  }

  // Works from left to right and stores each assignment before the next is read; the script's
  // mm=rest/(60*100) relies on the rest set just before it.
  qint32 comma() {
    qint32 v = assignment();
    while (take(",")) v = assignment();
    return v;
  }
  qint32 assignment() {
    skip();
    // In "end-start" no = follows the minus sign, so there is no match, and binary reads it from
    // an unmoved pos_.
    static const QRegularExpression target(R"(^([A-Za-z_]\w*)\s*(<<=|>>=|[-+*/%&|^]?=)(?!=))");
    const QRegularExpressionMatch m = target.match(text_.mid(pos_));
    if (!m.hasMatch()) return binary();
    pos_ += m.capturedLength();
    const qint32 rhs = assignment();
    const QString name = m.captured(1), op = m.captured(2);
    const qint32 old = number(vars[name]);
    qint32 v = rhs;
    if (op == "+=") v = old + rhs;
    if (op == "-=") v = old - rhs;
    if (op == "*=") v = old * rhs;
    if (op == "/=") v = old / nonZero(rhs);
    if (op == "%=") v = old % nonZero(rhs);
    if (op == "&=") v = old & rhs;
    if (op == "|=") v = old | rhs;
    vars[name] = QString::number(v);
    return v;
  }
  static qint32 nonZero(qint32 v) {
    if (v == 0) fail("Division by zero");
    return v;
  }
  // The binary operators from the loosest to the tightest binding.
  static inline const QList<QStringList> kLevels = {{"|"},        {"^"},      {"&"},
                                                    {">>", "<<"}, {"+", "-"}, {"*", "/", "%"}};

  // The level is an index into kLevels. Operands are parsed one level tighter, so "end-start>>31"
  // shifts the difference and 7-2-1 gives 4.
  qint32 binary(int level = 0) {
    if (level == kLevels.size()) return unary();
    qint32 v = binary(level + 1);
    for (;;) {
      QString op;
      for (const QString& o : kLevels.at(level)) {
        if (take(o)) {
          op = o;
          break;
        }
      }
      if (op.isEmpty()) return v;
      const qint32 r = binary(level + 1);
      if (op == "|") v |= r;
      if (op == "^") v ^= r;
      if (op == "&") v &= r;
      // Across midnight, 1500-8637000 is negative and shifts to -1. Its & with 8640000 adds one
      // day in hundredths, which leaves 4500, or 45 seconds.
      if (op == ">>") v >>= r;  // arithmetic: the sign is kept
      if (op == "<<") v <<= r;
      if (op == "+") v += r;
      if (op == "-") v -= r;
      if (op == "*") v *= r;
      if (op == "/") v /= nonZero(r);
      if (op == "%") v %= nonZero(r);
    }
  }
  qint32 unary() {
    if (take("-")) return -unary();
    if (take("!")) return !unary();
    if (take("~")) return ~unary();
    if (take("(")) {
      // Parentheses start again at the loosest level, so a list or an assignment may stand inside
      // them.
      const qint32 v = comma();
      if (!take(")")) fail("Missing closing parenthesis: " + text_);
      return v;
    }
    skip();
    const qsizetype start = pos_;
    while (pos_ < text_.size() && (text_.at(pos_).isLetterOrNumber() || text_.at(pos_) == '_')) ++pos_;
    const QString word = text_.mid(start, pos_ - start);
    if (word.isEmpty()) fail("Missing operand: " + text_);
    return word.at(0).isDigit() ? number(word) : number(vars[word]);
  }

  QString text_;
  qsizetype pos_ = 0;
};

// Lines 6 to the end of each block: the time readings, the recognizer, the arithmetic and
// the report.
QStringList timingLines(int rows) {
  ScriptSettings s;
  s.engine = "Whisperx";
  QList<ScriptRow> list;
  for (int i = 0; i < rows; ++i) list.append({QString(R"(D:\Rec\%1.wav)").arg(i), "nl", ""});
  const QStringList blocks = composeFileBlocks(list, deriveValues(s));
  QStringList lines;
  for (int i = 0; i < rows; ++i) lines << blocks.mid(i * 50 + 5, 45);
  return lines;
}
}  // namespace

TEST(CmdTiming, DurationOfEveryRun) {
  struct Case {
    const char* what;
    QString start, end, duration;
  };
  // %TIME% as locales give it: a blank or a zero before a one-digit hour, ',' or '.'
  // before the hundredths, or no padding at all.
  const Case cases[] = {
      {"across the hour, one-digit start", " 9:59:00,42", "10:00:30,12", "00:01:30"},
      {"start and end in the same second", "14:03:07,00", "14:03:07,99", "00:00:00"},
      {"across midnight", "23:59:30,50", " 0:00:15,10", "00:00:45"},
      {"zeros that set /A would read as octal", "08:09:09.10", "09:08:08.20", "00:58:59"},
      {"hour without padding", "9:15:00.42", "11:15:01.00", "02:00:01"},
      {"a day less one second", "10:00:00,00", "09:59:59,00", "23:59:59"},
  };
  // Hundredths are cut off before the arithmetic, so 07,00 to 07,99 is no time at all. A fresh
  // interpreter for each case keeps variables from carrying over.
  for (const Case& c : cases) {
    MiniCmd cmd;
    cmd.times = {c.start, c.end};
    // An exception from fail is reported under the name of its case, and the other cases still
    // run.
    try {
      cmd.run(timingLines(1));
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.what << ": " << e.what();
      continue;
    }
    // A reading left over would mean that the script looks at the clock fewer than two times.
    EXPECT_TRUE(cmd.times.empty()) << c.what;
    EXPECT_EQ(cmd.vars["Duur"], c.duration) << c.what;
    // Leaves out the AV-file line before these five and the dashes after them.
    EXPECT_EQ(
        cmd.reported.mid(1, 5),
        (QStringList{"Duration : " + c.duration, "Start    : " + c.start.left(8),
                     "Finish   : " + c.end.left(8), "         ---------------", "Duration : " + c.duration}))
        << c.what;
  }
}

// A recognizer that fails is reported with its exit code instead of a duration, and counted.
TEST(CmdTiming, FailedRunsAreReportedAndCounted) {
  MiniCmd cmd;
  // The script's head sets the counters to 0, and timingLines leaves the head out.
  cmd.vars["velomardone"] = "0";
  cmd.vars["velomarfailed"] = "0";
  cmd.recognizerExit = 3;
  cmd.times = {"10:00:00,00", "10:00:05,00"};
  cmd.run(timingLines(1));
  EXPECT_EQ(cmd.reported.filter("Duration").join('|'),
            "Duration : Failed (exit 3)|Duration : Failed (exit 3)");
  EXPECT_EQ(cmd.vars["velomarfailed"], "1");
  cmd.recognizerExit = 0;
  // The same interpreter runs on, so the counters add up and the new report lines follow the old
  // ones, hence last() below.
  cmd.times = {"10:00:00,00", "10:00:05,00"};
  cmd.run(timingLines(1));
  EXPECT_EQ(cmd.reported.filter("Duration").last(), "Duration : 00:00:05");
  EXPECT_EQ(cmd.vars["velomardone"], "1");
  EXPECT_EQ(cmd.vars["velomarfailed"], "1");
}

TEST(CmdTiming, NothingCarriesOverFromTheRowBefore) {
  MiniCmd cmd;
  // The second recording starts and ends at one moment, so hours or minutes left from the first,
  // which took 01:30:00, would show in its report.
  cmd.times = {"10:00:00,00", "11:30:00,00", "12:00:05,00", "12:00:05,00"};
  cmd.run(timingLines(2));
  EXPECT_EQ(cmd.reported.filter("Duration").join('|'),
            "Duration : 01:30:00|Duration : 01:30:00|Duration : 00:00:00|Duration : 00:00:00");
}
