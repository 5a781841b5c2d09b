// SPDX-License-Identifier: GPL-3.0-or-later
#include "restructure/turnSearch.h"

#include <QRegularExpression>

#include "common/errors.h"
#include "transcript/speakerText.h"
#include "transcript/transcriptDocument.h"

// Finds text or a moment among a document's turns, reads typed clock times and hands one speaker's
// turns to another. The functions share no state: findText takes a place and returns the next hit,
// so the caller carries the position from call to call. The searches only read the document;
// mergeSpeakers changes it, once its checks have passed.
std::optional<TextPlace> findText(const TranscriptDocument& doc, const QString& needle, TextPlace from,
                                  bool backward) {
  const int n = doc.turnCount();
  if (needle.isEmpty() || n == 0) return std::nullopt;
  const auto text = [&](int t) { return doc.dialogue().turn(t).transcription().utterance(); };
  if (from.turn < 0 || from.turn >= n) {
    from.turn = backward ? n - 1 : 0;
    from.position = backward ? text(from.turn).size() : -1;
  }
  // n + 1 turns: the first one's part before (or after) the start comes last.
  for (int step = 0; step <= n; ++step) {
    // C++ keeps the sign of a remainder, so n is added back: from turn 0 of 3, one step backward
    // gives -1, then 2.
    const int t = backward ? ((from.turn - step) % n + n) % n : (from.turn + step) % n;
    const QString s = text(t);
    qsizetype at;
    if (!backward) {
      at = s.indexOf(needle, step == 0 ? from.position + 1 : 0, Qt::CaseInsensitive);
      // Back in the starting turn, a hit past the start belongs to step 0, which found none; one
      // exactly at from.position counts, so a sole occurrence is found again.
      if (step == n && at > from.position) at = -1;
    } else {
      const qsizetype before = step == 0 ? from.position - 1 : s.size();
      // lastIndexOf counts a negative start from the end of the string, so a start before position
      // 0 is caught here.
      at = before < 0 ? -1 : s.lastIndexOf(needle, before, Qt::CaseInsensitive);
      if (step == n && at < from.position) at = -1;
    }
    if (at >= 0) return TextPlace{t, at};
  }
  return std::nullopt;
}

int turnAtTime(const TranscriptDocument& doc, qint64 ms) {
  int lo = 0;
  int hi = doc.turnCount() - 1;
  if (hi < 0) return -1;
  // Turns stand in time order: the last start at or before ms.
  while (lo < hi) {
    // Rounded up, since lo = mid would otherwise never advance with two turns left. Starts 0,
    // 1000, 2000 and ms 1500: mid 1 sets lo to 1, mid 2 sets hi to 1.
    const int mid = (lo + hi + 1) / 2;
    if (doc.dialogue().turn(mid).startTime() <= ms)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

std::optional<qint64> clockTimeToMs(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral(R"(^\s*(?:(?:(\d+):)?(\d+):)?(\d+)(?:[.,](\d{1,3}))?\s*$)"));
  const QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const qint64 hours = m.captured(1).toLongLong();
  const qint64 minutes = m.captured(2).toLongLong();
  const qint64 seconds = m.captured(3).toLongLong();
  const QString fraction = m.captured(4);
  // Minutes and seconds below 60 once a larger field stands before them.
  if ((m.hasCaptured(2) && seconds >= 60) || (m.hasCaptured(1) && minutes >= 60)) return std::nullopt;
  // Padded to three digits: "5" becomes 500 ms, "07" becomes 070.
  const qint64 ms = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toLongLong();
  return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
}

int mergeSpeakers(TranscriptDocument& doc, const QString& from, const QString& into) {
  const XmlSpeakers speakers = doc.speakers();
  int fromRow = -1;
  bool intoKnown = false;
  for (int i = 0, n = speakers.isNull() ? 0 : speakers.count(); i < n; ++i) {
    if (speakers.speaker(i).id() == from) fromRow = i;
    if (speakers.speaker(i).id() == into) intoKnown = true;
  }
  if (fromRow < 0 || !intoKnown || from == into)
    throw IndexError(QStringLiteral("Choose two different speakers of the transcript to merge"));
  int changed = 0;
  for (int t = 0, n = doc.turnCount(); t < n; ++t) {
    const XmlTurn turn = doc.dialogue().turn(t);
    if (speakerIdOf(turn.speakerId(), speakers) != from) continue;
    turn.setSpeakerId(into);
    ++changed;
  }
  // Removed last, as the loop resolves the turns' speakers against the list with this one still in
  // it.
  speakers.removeItem(speakers.speaker(fromRow));
  return changed;
}
