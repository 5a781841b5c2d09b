// The AV file: opening it by its extension, the AV-Data report, the commands "Open
// Soundfile" and "Open Videofile", and the recording a transcript names.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <limits>

#include "common/errors.h"
#include "platform/mediaPlayer.h"
#include "transcript/timeCode.h"
#include "transcript/wavHeader.h"
#include "workbench/mainTrelisso.h"

namespace {
constexpr qint64 eenhedenPerMs = 10000;  // the player counts in 100 ns

// The extension alone decides and the file is not opened here. suffix() takes what follows the
// last dot and the case is dropped, so "interview.2.WAV" counts as Wav. An unlisted or missing
// extension gives None.
TformTrelisso::MediaKind soortVan(const QString& pad) {
  using S = TformTrelisso::MediaKind;
  const QString ext = QFileInfo(pad).suffix().toLower();
  if (ext == QLatin1String("wav")) return S::Wav;
  for (const char* e : {"mp3", "m4a"})
    if (ext == QLatin1String(e)) return S::Sound;
  for (const char* e : {"mp4", "mpg", "mpeg", "mts", "m4v", "vob"})
    if (ext == QLatin1String(e)) return S::Video;
  return S::None;
}

// The two-argument form of arg fills both places in one pass, so a percent sign in the reason or
// the path is not taken for a placeholder.
FileError leesFout(const QString& pad, const QString& reden) {
  return FileError(
      QStringLiteral("Error: Problems with file reading. %1 (%2)").arg(reden, QDir::toNativeSeparators(pad)));
}

// The length is given explicitly because a chunk id is four characters without a closing zero to
// stop at.
QString id4(const char* id) {
  return QString::fromLatin1(id, 4);
}
}  // namespace

// Leaves wavGeladen and videoGeladen telling which kind was accepted; openMediaFile reads them
// afterwards to choose its message. For WAV they are set inside readWavFile, after the header has
// been read. An unknown extension does not reach the player from here.
void TformTrelisso::openAVfile(const QString& path) {
  switch (soortVan(path)) {
    case MediaKind::Wav:
      readWavFile(path);
      break;
    // Sound that is not WAV plays like it; its report comes from the player.
    case MediaKind::Sound:
      media_.wavGeladen = true;
      media_.videoGeladen = false;
      handToPlayer(path, MediaKind::Sound);
      break;
    case MediaKind::Video:
      media_.videoGeladen = true;
      media_.wavGeladen = false;
      handToPlayer(path, MediaKind::Video);
      break;
    case MediaKind::None:
      media_.wavGeladen = false;
      media_.videoGeladen = false;
      laAVfile->setText(QStringLiteral("No video- or sound-file loaded."));
      break;
  }
}

// The report is collected in regels and shown after the whole header has been read and computed,
// so a file that fails halfway leaves no partial report. On failure the exception goes on to the
// caller and the player is not given the file.
void TformTrelisso::readWavFile(const QString& pad) {
  QStringList regels;
  try {
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) throw leesFout(pad, bestand.errorString());
    try {
      // When readWavHeader throws, the assignment does not take place and wavHeader still holds
      // the previous header. The error is rethrown as a FileError, so that the message names the
      // file.
      wavHeader = readWavHeader(bestand);
    } catch (const TrelissoError& fout) {
      throw leesFout(pad, fout.message());
    }
    const TWavKop& wavKop = wavHeader.format;
    regels << QStringLiteral("Number of samples read of %1: %2")
                  .arg(fileNamePart(pad))
                  .arg(wavHeader.samples.size())
           << QStringLiteral("RIFF: \t\t") + id4(wavKop.idRIFF)
           << QStringLiteral("RIFF length: \t%1").arg(wavKop.lenRIFF)
           << QStringLiteral("WAVE: \t\t") + id4(wavKop.idWAVE)
           << QStringLiteral("FMT: \t\t") + id4(wavKop.idFmt)
           << QStringLiteral("InfoLength: \t%1").arg(wavKop.infoLength)
           << QStringLiteral("WaveType: \t%1").arg(wavKop.waveType)
           << QStringLiteral("Channels: \t%1").arg(wavKop.channels)
           << QStringLiteral("Sfrq: \t\t%1").arg(wavKop.sfrq)
           << QStringLiteral("Bytes/sec: \t%1").arg(wavKop.bytesPerSec)
           << QStringLiteral("Bytes/sample: \t%1").arg(wavKop.bytesPerSample)
           << QStringLiteral("Bits/sample: \t%1").arg(wavKop.bitsPerSample) << QString(53, QLatin1Char('-'))
           << QStringLiteral("DataHeader: \t") + id4(wavHeader.data.id);
    media_.numBytes = wavHeader.data.lengte;
    // Example: 176400 data bytes at 4 bytes per sample are 44100 samples, which at an sfrq of
    // 44100 last 1000 ms. The conversion to double in the next line matters: 22050 / 44100 in
    // whole numbers would give 0 instead of 500 ms.
    media_.numSamples = media_.numBytes / wavKop.bytesPerSample;
    media_.numMSec = rondAf(double(media_.numSamples) / wavKop.sfrq * 1000);
    regels << QStringLiteral("DataLength:    \t%1 bytes").arg(media_.numBytes)
           << QStringLiteral("DataLength:    \t%1 samples").arg(media_.numSamples)
           << QStringLiteral("DataLength:    \t%1 MSec").arg(media_.numMSec)
           << QStringLiteral("Duration file: \t") + msNaarTijdcode(media_.numMSec);
  } catch (...) {
    // The flag may still be set from an earlier file, so it is cleared before the exception
    // travels on.
    media_.wavGeladen = false;
    throw;
  }
  for (const QString& regel : regels) meSoundFile->appendPlainText(regel);
  media_.wavGeladen = true;
  media_.videoGeladen = false;
  handToPlayer(pad, MediaKind::Wav);
}

void TformTrelisso::handToPlayer(const QString& pad, MediaKind soort) {
  // A turn of the previous file may still be playing: the new file starts stopped.
  if (deTimer->isActive()) {
    deTimer->stop();
    setPlayingColour(false);
    setButtonLook(btPlayStop, QStringLiteral("playtoolbutton"));
  }
  // The kind and path are noted before setFileName, because mediaOpened and mediaError compare
  // them with the player's file and may be called as soon as the player has its name.
  pendingMediaKind_ = soort;
  pendingMediaPath_ = pad;
  player.setFileName(pad);
  showWaveformOf(pad);
}

// Second half of opening: the player reports duration and picture size after it has loaded the
// file. A signal that belongs to no pending file, or to another one than handToPlayer noted last,
// is ignored.
void TformTrelisso::mediaOpened() {
  if (pendingMediaKind_ == MediaKind::None || player.fileName() != pendingMediaPath_) return;
  const MediaKind soort = pendingMediaKind_;
  // Clearing the kind makes the report a one-time affair: a second signal for the same file stops
  // at the test above. WAV adds no line here, since readWavFile has already written its duration.
  pendingMediaKind_ = MediaKind::None;
  // From player units to milliseconds: 125000000 units become 12500 ms.
  const qint64 duurMs = player.duration() / eenhedenPerMs;
  if (soort == MediaKind::Sound)
    meSoundFile->appendPlainText(QStringLiteral("Duration audio: %1ms").arg(duurMs));
  if (soort != MediaKind::Video) return;

  const QSizeF beeld = player.videoSize();
  media_.videoBreedte = int(beeld.width());
  media_.videoHoogte = int(beeld.height());
  meSoundFile->appendPlainText(
      QStringLiteral("Size video: %1*%2px").arg(media_.videoBreedte).arg(media_.videoHoogte));
  meSoundFile->appendPlainText(QStringLiteral("Duration video: %1ms").arg(duurMs));
  // The bar counts milliseconds, as the turn view sets it: media units overflow it.
  tbVideo->setMaximum(int(std::min<qint64>(duurMs, std::numeric_limits<int>::max())));
  setColumnWidth(paRechts, media_.videoBreedte + 10);
  const QList<int> maten = spMemo->sizes();
  // The width is read after the right column was resized, since that may have shifted it. It is
  // then brought within 220 to 600: 150 becomes 220, 700 becomes 600 and 400 stays. value() gives
  // 0 for a panel that is not in the splitter.
  const int links = maten.value(spMemo->indexOf(paLinks));
  // A picture wider than the window would leave no room for the picture's own column.
  if (links > 600)
    setColumnWidth(paLinks, 600);
  else if (links < 220)
    setColumnWidth(paLinks, 220);
  // The menu command widens the column after opening; the player opened after it.
  if (videoFromMenu_) setColumnWidth(paLinks, 610);
  videoFromMenu_ = false;
  // openMediaFile hides this tab for a sound file, so it has to be made visible again before it
  // can be brought to the front.
  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), true);
  tcSupport->setCurrentWidget(tiVideo);
}

// Without a file name there is nothing to report about. An error on the pending file also cancels
// the hand-over, so that mediaOpened will not report a size or duration for it. A running turn is
// ended through stopSpelen, which resets the timer, button and colour.
void TformTrelisso::mediaError(const QString& melding) {
  if (player.fileName().isEmpty()) return;
  if (player.fileName() == pendingMediaPath_) pendingMediaKind_ = MediaKind::None;
  if (deTimer->isActive()) stopSpelen();
  const QString tekst =
      QStringLiteral("The AV-file %1 cannot be played: %2").arg(fileNamePart(player.fileName()), melding);
  meSoundFile->appendPlainText(tekst);
  laAVfile->setText(tekst);
}

void TformTrelisso::miOpenSoundfileClick() {
  openMediaFromMenu(false);
}
void TformTrelisso::miOpenVideofileClick() {
  openMediaFromMenu(true);
}

void TformTrelisso::openMediaFromMenu(bool video) {
  // The path goes into the open transcript; without one there is nothing to play with.
  if (!hasTranscript()) return;
  // An empty path means that no file was chosen, and the present recording stays as it is.
  const QString pad = chooseFileToOpen(video ? 4 : 3);
  if (!pad.isEmpty()) openMediaFile(pad, video);
}

// Choosing the path that is already in use changes neither the transcript nor the player. A new
// path is first written into the transcript, with a step that holds the old and new reference, and
// then opened.
void TformTrelisso::openMediaFile(const QString& pad, bool video) {
  if (!hasTranscript()) return;
  const QString woord = video ? QStringLiteral("Videofile") : QStringLiteral("Audiofile");
  if (pad == media_.fnAV) {
    laAVfile->setText(QStringLiteral("%1 was NOT loaded (%2)").arg(woord, media_.fnAV));
  } else {
    media_.fnAV = pad;
    // The old reference must be copied before the two setters below overwrite it, or the step
    // would have nothing to return to.
    const RecordingStep::Reference voor{cxml->deAVfile.uri(), cxml->deAVfile.filename()};
    cxml->deAVfile.setUri(QDir::toNativeSeparators(folderPart(media_.fnAV)));
    cxml->deAVfile.setFilename(fileNamePart(media_.fnAV));
    pushStep(new RecordingStep(*cxml, stepShower(), QStringLiteral("Recording %1").arg(fileNamePart(pad)),
                               voor, {cxml->deAVfile.uri(), cxml->deAVfile.filename()}));
    // Must be set before openAVfile, because mediaOpened reads it to decide on the column width of
    // 610.
    videoFromMenu_ = video;
    openAVfile(media_.fnAV);
    paAudio->setEnabled(true);
    laSoundfile->setText(media_.fnAV);
    // Column 480 with support tabs of 475 for sound, 610 and 600 for video: the tabs
    // keep that margin to the splitter.
    if (QLayout* kolom = paLinks->layout()) kolom->setContentsMargins(0, 0, video ? 10 : 5, 0);
    if (video) {
      setColumnWidth(paLinks, 610);
    } else {
      tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), false);
      setColumnWidth(paLinks, 480);
    }
    // A file of another kind is not given to the player: say so instead of "loaded".
    if (media_.wavGeladen || media_.videoGeladen)
      laAVfile->setText(QStringLiteral("%1 loaded: %2").arg(woord, media_.fnAV));
  }
  // Runs for both branches, so choosing the same file again also puts the Video tab right.
  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), video);
  tcMain->setCurrentWidget(tiSoundData);
}

// Opens the recording the transcript already names, so nothing is written back and no step is
// pushed.
void TformTrelisso::laadAVuitTranscriptie() {
  const IXMLAudioFile av = cxml->deAVfile;
  if (av.isNull()) return;
  // The two parts are joined without a separator in between, so the stored uri has to end in one.
  const QString pad = av.uri() + av.filename();
  const QString naam = fileNamePart(pad);
  if (av.filename().isEmpty() || !QFileInfo(pad).isFile()) {
    laAVfile->setText(QStringLiteral("The AV-file %1 was not loaded").arg(naam));
    return;
  }
  media_.fnAV = pad;
  laSoundfile->setText(pad);
  // Cleared before opening, so that mediaOpened keeps the left column within its usual limits
  // instead of widening it to 610.
  videoFromMenu_ = false;
  openAVfile(pad);
  // Whatever its kind: a sound file of another extension still plays through the buttons.
  player.setFileName(pad);
  paAudio->setEnabled(true);
  // Replaces the text that openAVfile sets for an unknown extension, as the player has been given
  // the file here in any case.
  laAVfile->setText(QStringLiteral("The AV-file %1 was loaded").arg(naam));
}
