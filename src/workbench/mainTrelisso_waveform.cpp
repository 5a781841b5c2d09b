// The waveform strip above the transcription and the word being spoken: the picture of
// the recording (a WAV's mapped samples, or a peak track decoded once into the user's
// cache), the turn shown on it, playing from a click or a dragged stretch, and the
// spoken word lit in the memo (Ctrl+click on a word plays from it).
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "platform/mediaPlayer.h"
#include "platform/peakDecoder.h"
#include "transcript/spokenWords.h"
#include "transcript/timeCode.h"
#include "workbench/mainTrelisso.h"
#include "workbench/waveformStrip.h"

namespace {
constexpr qint64 eenhedenPerMs = 10000;  // the player counts in 100 ns
// Marks the memo's own highlight among its extra selections.
constexpr int gesprokenMerk = QTextFormat::UserProperty + 18;

class CtrlKlik : public QObject {
 public:
  CtrlKlik(QObject* ouder, std::function<bool(QPoint)> klik) : QObject(ouder), klik_(std::move(klik)) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* muis = static_cast<QMouseEvent*>(event);
      if (muis->button() == Qt::LeftButton && (muis->modifiers() & Qt::ControlModifier) &&
          klik_(muis->position().toPoint()))
        return true;
    }
    return QObject::eventFilter(object, event);
  }

 private:
  std::function<bool(QPoint)> klik_;
};
}  // namespace

void TformTrelisso::buildWaveform() {
  imWaveform = new WaveformStrip(meTranscriptie->parentWidget());
  imWaveform->setObjectName(QStringLiteral("imWaveform"));
  if (auto* kolom = qobject_cast<QVBoxLayout*>(meTranscriptie->parentWidget()->layout()))
    kolom->insertWidget(kolom->indexOf(meTranscriptie), imWaveform);
  // Its full height when there is room; in a short window at a large font the memo's
  // ten lines come first.
  imWaveform->setMinimumHeight(1);
  // Shown once there is a recording; a click on it leaves the typing in the memo.
  imWaveform->hide();
  imWaveform->setFocusPolicy(Qt::ClickFocus);
  imWaveform->setFocusProxy(meTranscriptie);
  connect(imWaveform, &WaveformStrip::clicked, this,
          [this](qint64 ms) { runCommand([this, ms] { playStretch(ms); }); });
  connect(imWaveform, &WaveformStrip::stretchChosen, this,
          [this](qint64 van, qint64 tot) { runCommand([this, van, tot] { playStretch(van, tot); }); });

  peakDecoder_ = new PeakDecoder(this);
  connect(peakDecoder_, &PeakDecoder::progress, this, [this](int procent) {
    imWaveform->setMessage(QStringLiteral("Reading the sound for its picture: %1%").arg(procent));
  });
  connect(peakDecoder_, &PeakDecoder::finished, this, [this](const QString& pad, const PeakTrack& track) {
    if (pad != waveformFile_) return;
    imWaveform->setSource(std::make_shared<PeakTrack>(track));
    imWaveform->setMessage(QString());
    // Kept for the next time; without a cache the picture is made again then.
    const QString cache = peakCachePath(pad);
    QDir().mkpath(QFileInfo(cache).path());
    const QString fout = saveAtomically(cache, track.toBytes());
    if (!fout.isEmpty()) logExpert(QStringLiteral("Peak cache not written: ") + fout);
  });
  connect(peakDecoder_, &PeakDecoder::failed, this, [this](const QString& pad, const QString& melding) {
    if (pad == waveformFile_) imWaveform->setMessage(QStringLiteral("No picture of the sound: ") + melding);
  });

  // Any edit (setPlainText too) makes the words be matched again.
  connect(meTranscriptie, &QPlainTextEdit::textChanged, this, [this] { spokenTurn_ = -1; });
  meTranscriptie->viewport()->installEventFilter(new CtrlKlik(this, [this](QPoint punt) {
    const int p = meTranscriptie->cursorForPosition(punt).position();
    for (const WordSpan& w : spokenSpans_)
      if (p >= w.begin && p <= w.begin + w.length) {
        runCommand([this, w] { playStretch(w.startMs); });
        return true;
      }
    return false;
  }));
}

void TformTrelisso::showWaveformOf(const QString& pad) {
  if (pad == waveformFile_) return;
  waveformFile_ = pad;
  imWaveform->setVisible(!pad.isEmpty());
  peakDecoder_->cancel();
  imWaveform->setSource(nullptr);
  if (QFileInfo(pad).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0) {
    try {
      imWaveform->setSource(std::shared_ptr<const PeakSource>(WavPeaks::open(pad)));
      imWaveform->setMessage(QString());
    } catch (const TrelissoError& fout) {
      imWaveform->setMessage(QStringLiteral("No picture of the sound: ") + fout.message());
    }
    return;
  }
  QFile cache(peakCachePath(pad));
  if (cache.open(QIODevice::ReadOnly)) {
    if (std::optional<PeakTrack> track = PeakTrack::fromBytes(cache.readAll())) {
      imWaveform->setSource(std::make_shared<PeakTrack>(std::move(*track)));
      imWaveform->setMessage(QString());
      return;
    }
  }
  imWaveform->setMessage(QStringLiteral("Reading the sound for its picture …"));
  peakDecoder_->start(pad);
}

void TformTrelisso::followTurnPicture(qint64 ms, bool speelt) {
  const IXMLTurn turn = currentTurnHandle();
  if (turn.isNull()) return;
  const IXMLWordList woorden = turn.recognition().word();
  // The words are read again when the turn or the memo's text changed.
  if (currentTurn_ != spokenTurn_ || turn.startTime() != spokenStart_ || turn.endTime() != spokenEnd_) {
    spokenTurn_ = currentTurn_;
    spokenStart_ = turn.startTime();
    spokenEnd_ = turn.endTime();
    QVector<TimedWord> gehoord;
    QVector<qint64> grenzen;
    for (int i = 0; i < woorden.count(); ++i) {
      const IXMLWord w = woorden.item(i);
      gehoord.push_back({w.text(), w.startMs(), w.endMs()});
      grenzen << w.startMs();
    }
    spokenSpans_ = alignWords(meTranscriptie->toPlainText(), gehoord);
    spokenLit_ = -2;
    imWaveform->setTurn(turn.startTime(), turn.endTime(), stopPointMs(), grenzen);
  }
  imWaveform->setPosition(ms);

  const int lit = speelt ? spanAt(spokenSpans_, ms) : -1;
  if (lit == spokenLit_) return;
  spokenLit_ = lit;
  QList<QTextEdit::ExtraSelection> selecties;
  for (const QTextEdit::ExtraSelection& s : meTranscriptie->extraSelections())
    if (!s.format.hasProperty(gesprokenMerk)) selecties << s;
  if (lit >= 0) {
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(meTranscriptie->document());
    s.cursor.setPosition(spokenSpans_[lit].begin);
    s.cursor.setPosition(spokenSpans_[lit].begin + spokenSpans_[lit].length, QTextCursor::KeepAnchor);
    s.format.setBackground(QColor(0xFF, 0xD7, 0x00));
    s.format.setProperty(gesprokenMerk, true);
    selecties << s;
  }
  meTranscriptie->setExtraSelections(selecties);
}

QString TformTrelisso::spokenWord() const {
  for (const QTextEdit::ExtraSelection& s : meTranscriptie->extraSelections())
    if (s.format.hasProperty(gesprokenMerk)) return s.cursor.selectedText();
  return {};
}
