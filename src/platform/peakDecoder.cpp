// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/peakDecoder.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <vector>

#ifdef TRELISSO_HAVE_GSTREAMER
#include <gst/gst.h>
#endif

namespace {
// Qt's decoder plugs a sink for the picture of a video it reads for the sound alone. Of
// the sinks GStreamer may choose, DirectFB's takes the screen for itself and crashes the
// program under an X display: this program never lets it be chosen.
void zonderDirectFb() {
#ifdef TRELISSO_HAVE_GSTREAMER
  static const bool klaar = [] {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "dfbvideosink")) {
      gst_plugin_feature_set_rank(f, GST_RANK_NONE);
      gst_object_unref(f);
    }
    return true;
  }();
  (void)klaar;
#endif
}
}  // namespace

PeakDecoder::PeakDecoder(QObject* parent) : QObject(parent) {}

PeakDecoder::~PeakDecoder() {
  cancel();
}

bool PeakDecoder::isRunning() const {
  return decoder_ && decoder_->isDecoding();
}

void PeakDecoder::cancel() {
  if (!decoder_) return;
  decoder_->disconnect(this);
  decoder_->stop();
  decoder_->deleteLater();
  decoder_ = nullptr;
  bouwer_.reset();
}

void PeakDecoder::start(const QString& path) {
  zonderDirectFb();
  cancel();
  path_ = path;
  procent_ = -1;
  decoder_ = new QAudioDecoder(this);
  connect(decoder_, &QAudioDecoder::bufferReady, this, &PeakDecoder::buffer);
  connect(decoder_, &QAudioDecoder::finished, this, &PeakDecoder::klaar);
  connect(
      decoder_, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this, [this](QAudioDecoder::Error) {
        const QString tekst = decoder_ ? decoder_->errorString() : QString();
        const QString pad = path_;
        cancel();
        emit failed(pad, tekst.isEmpty() ? QCoreApplication::translate("MediaPlayer", "The media framework cannot decode it") : tekst);
      });
  // Qt 6.4's GStreamer decoder cannot negotiate MP3 without a format asked for; a
  // picture of 100 columns a second needs no more than 8 kHz of one channel.
  QAudioFormat formaat;
  formaat.setSampleFormat(QAudioFormat::Int16);
  formaat.setChannelCount(1);
  formaat.setSampleRate(8000);
  decoder_->setAudioFormat(formaat);
  decoder_->setSource(QUrl::fromLocalFile(path));
  decoder_->start();
}

void PeakDecoder::buffer() {
  if (!decoder_) return;
  const QAudioBuffer buf = decoder_->read();
  const QAudioFormat fmt = buf.format();
  if (!buf.isValid() || fmt.channelCount() <= 0) return;
  if (!bouwer_) bouwer_ = std::make_unique<PeakTrackBuilder>(fmt.sampleRate());
  const qint64 frames = buf.frameCount();
  const int kanalen = fmt.channelCount();
  if (fmt.sampleFormat() == QAudioFormat::Int16) {
    bouwer_->add(buf.constData<qint16>(), frames, kanalen);
  } else {
    // Other sample formats become 16-bit first; the picture needs no more.
    std::vector<qint16> s(size_t(frames * kanalen));
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = qint16(std::clamp(fmt.normalizedSampleValue(buf.constData<char>() + i * fmt.bytesPerSample()),
                               -1.0f, 1.0f) *
                    32767);
    bouwer_->add(s.data(), frames, kanalen);
  }
  const qint64 duur = decoder_->duration();  // ms, -1 while unknown
  if (duur > 0) {
    const int p = int(std::clamp<qint64>(buf.startTime() / 1000 * 100 / duur, 0, 99));
    if (p != procent_) emit progress(procent_ = p);
  }
}

void PeakDecoder::klaar() {
  PeakTrack track = bouwer_ ? bouwer_->finish() : PeakTrack();
  const QString pad = path_;
  cancel();
  emit progress(100);
  emit finished(pad, track);
}
