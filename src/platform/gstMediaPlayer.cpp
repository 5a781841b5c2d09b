// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gstMediaPlayer.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <QCoreApplication>
#include <QImage>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 nsPerUnit = 100;  // the window counts in 100 ns
constexpr int subtitleFlag = 0x4;  // GST_PLAY_FLAG_TEXT: transcripts have their own text

bool initGst() {
  // A static initialiser runs once, even with several threads; the check inside covers a GStreamer
  // that was already initialised elsewhere in the process.
  static const bool klaar = [] {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    return true;
  }();
  return klaar;
}

// Hands a BGRx picture of the sample to the player; called on the streaming thread.
void geefBeeld(GstSample* sample, gpointer data) {
  // Pulling gives null once the sink has stopped or reached the end of the stream.
  if (!sample) return;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  int w = 0;
  int h = 0;
  if (caps) {
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    gst_structure_get_int(s, "width", &w);
    gst_structure_get_int(s, "height", &h);
  }
  GstMapInfo map;
  if (buffer && w > 0 && h > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    // Rows of BGRx are 4-byte aligned: no stride to carry.
    if (map.size >= gsize(w) * gsize(h) * 4) {
      QImage beeld(w, h, QImage::Format_RGB32);
      std::memcpy(beeld.bits(), map.data, size_t(w) * size_t(h) * 4);
      static_cast<GstMediaPlayer*>(data)->nieuwBeeld(beeld);
    }
    gst_buffer_unmap(buffer, &map);
  }
  // The pull handed over a reference. Caps and buffer are borrowed from the sample, so it goes
  // last.
  gst_sample_unref(sample);
}

GstFlowReturn nieuwSample(GstAppSink* sink, gpointer data) {
  geefBeeld(gst_app_sink_pull_sample(sink), data);
  return GST_FLOW_OK;
}

// A message on the bus, from whichever thread posted it: the bus is read on the
// player's own thread, once for all messages waiting, and no timer polls it meanwhile.
GstBusSyncReply busMessage(GstBus*, GstMessage*, gpointer data) {
  static_cast<GstMediaPlayer*>(data)->busMessageWaiting();
  return GST_BUS_PASS;
}

// The first picture shows while paused, as a player does.
GstFlowReturn nieuwePreroll(GstAppSink* sink, gpointer data) {
  geefBeeld(gst_app_sink_pull_preroll(sink), data);
  return GST_FLOW_OK;
}
}  // namespace

bool GstMediaPlayer::isAvailable() {
  initGst();
  for (const char* naam : {"playbin", "scaletempo", "appsink"}) {
    GstElementFactory* f = gst_element_factory_find(naam);
    if (!f) return false;
    gst_object_unref(f);
  }
  return true;
}

GstMediaPlayer::GstMediaPlayer(QObject* parent, const QString& audioSink)
    : IMediaPlayer(parent) {
  initGst();
  pipeline_ = gst_element_factory_make("playbin", nullptr);
  if (!pipeline_) return;
  gst_object_ref_sink(pipeline_);
  // Speed changes go through scaletempo, which stretches time and keeps the pitch.
  if (GstElement* tempo = gst_element_factory_make("scaletempo", nullptr))
    g_object_set(pipeline_, "audio-filter", tempo, nullptr);
  if (!audioSink.isEmpty()) {
    GError* fout = nullptr;
    GstElement* sink = gst_parse_bin_from_description(audioSink.toUtf8().constData(), TRUE, &fout);
    if (fout) g_error_free(fout);
    if (sink) g_object_set(pipeline_, "audio-sink", sink, nullptr);
  }
  appsink_ = gst_element_factory_make("appsink", nullptr);
  if (GstElement* appsink = appsink_) {
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(appsink, "caps", caps, "max-buffers", 2, "drop", TRUE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks terug{};
    terug.new_sample = nieuwSample;
    terug.new_preroll = nieuwePreroll;
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &terug, this, nullptr);
    g_object_set(pipeline_, "video-sink", appsink, nullptr);
  }
  int vlaggen = 0;
  g_object_get(pipeline_, "flags", &vlaggen, nullptr);
  g_object_set(pipeline_, "flags", vlaggen & ~subtitleFlag, nullptr);
  bus_ = gst_element_get_bus(pipeline_);
  // The bus is read from Qt's event loop, whatever dispatcher it uses.
  gst_bus_set_sync_handler(bus_, busMessage, this, nullptr);
}

void GstMediaPlayer::busMessageWaiting() {
  if (busReadAsked_.exchange(true)) return;
  QMetaObject::invokeMethod(this, &GstMediaPlayer::readBus, Qt::QueuedConnection);
}

GstMediaPlayer::~GstMediaPlayer() {
  if (!pipeline_) return;
  // Stopped, no streaming thread posts any more; messages already asked for go with
  // this object.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  if (bus_) {
    gst_bus_set_sync_handler(bus_, nullptr, nullptr, nullptr);
    gst_object_unref(bus_);
  }
  gst_object_unref(pipeline_);
}

void GstMediaPlayer::setFileName(const QString& path) {
  if (!pipeline_) {
    fileName_ = path;
    meldFout(QCoreApplication::translate("MediaPlayer", "GStreamer has no playbin"));
    return;
  }
  if (path == fileName_ && !path.isEmpty() && !fout_) {
    stop();
    if (gereed_) emit mediaLoaded();
    return;
  }
  ++generatie_;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  fileName_ = path;
  gereed_ = false;
  spelen_ = false;
  einde_ = false;
  fout_ = false;
  wachtendeNs_ = 0;
  zoekDoelNs_ = -1;
  duurNs_ = 0;
  laatsteNs_ = 0;
  beeld_ = QSize();
  if (path.isEmpty()) return;
  const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
  g_object_set(pipeline_, "uri", uri.constData(), nullptr);
  // Pausing prerolls: the duration and the picture size are known once it is done.
  if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
    meldFout(QCoreApplication::translate("MediaPlayer", "The media framework cannot open %1").arg(path));
}

void GstMediaPlayer::readBus() {
  busReadAsked_ = false;
  if (!bus_) return;
  while (GstMessage* bericht = gst_bus_pop(bus_)) {
    verwerk(bericht);
    gst_message_unref(bericht);
  }
}

void GstMediaPlayer::verwerk(GstMessage* bericht) {
  switch (GST_MESSAGE_TYPE(bericht)) {
    case GST_MESSAGE_ERROR: {
      GError* fout = nullptr;
      gchar* debug = nullptr;
      gst_message_parse_error(bericht, &fout, &debug);
      const QString tekst = fout ? QString::fromUtf8(fout->message) : QString();
      if (fout) g_error_free(fout);
      g_free(debug);
      // Shut down before reporting: a slot on mediaError() may open another file, which a later
      // NULL would close again.
      gst_element_set_state(pipeline_, GST_STATE_NULL);
      meldFout(tekst);
      break;
    }
    case GST_MESSAGE_ASYNC_DONE:
      // This message follows the preroll and also each flushing seek. The seek target has been
      // reached, so currentTime() may ask the pipeline again; only the first one per file makes
      // the player ready.
      zoekDoelNs_ = -1;
      if (!gereed_) wordGereed();
      break;
    case GST_MESSAGE_DURATION_CHANGED: {
      gint64 duur = 0;
      if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duur) && duur > 0) duurNs_ = duur;
      break;
    }
    case GST_MESSAGE_EOS:
      einde_ = true;
      spelen_ = false;
      gst_element_set_state(pipeline_, GST_STATE_PAUSED);
      emit stateChanged();
      break;
    default:
      break;
  }
}

// The order matters: the duration comes first so that zoek() can limit the waiting position, and
// the seek, made even to 0, brings in a speed chosen earlier. Listeners hear of the file last,
// when it can be sought and played.
void GstMediaPlayer::wordGereed() {
  if (fileName_.isEmpty() || fout_) return;
  gereed_ = true;
  gint64 duur = 0;
  if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duur) && duur > 0) duurNs_ = duur;
  // The picture size is in the caps the video sink settled on while prerolling.
  if (appsink_) {
    if (GstPad* pad = gst_element_get_static_pad(appsink_, "sink")) {
      if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        int w = 0;
        int h = 0;
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        if (gst_structure_get_int(s, "width", &w) && gst_structure_get_int(s, "height", &h))
          beeld_ = QSize(w, h);
        gst_caps_unref(caps);
      }
      gst_object_unref(pad);
    }
  }
  zoek(wachtendeNs_);
  if (spelen_) gst_element_set_state(pipeline_, GST_STATE_PLAYING);
  emit mediaLoaded();
}

// Limits the target to the file, so 7 s in a 5 s recording becomes 5 s; while the duration is
// unknown (0) there is no upper limit. The target serves as the position only if the seek was
// accepted.
void GstMediaPlayer::zoek(qint64 ns) {
  if (duurNs_ > 0) ns = std::min(ns, duurNs_);
  ns = std::max<qint64>(0, ns);
  einde_ = false;
  // Accurate, so that a turn starts where it starts; the rate rides along with every seek.
  const auto vlaggen = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  if (gst_element_seek(pipeline_, rate_, GST_FORMAT_TIME, vlaggen, GST_SEEK_TYPE_SET, ns, GST_SEEK_TYPE_NONE,
                       GST_CLOCK_TIME_NONE))
    zoekDoelNs_ = laatsteNs_ = ns;
}

void GstMediaPlayer::meldFout(const QString& tekst) {
  if (fout_ || fileName_.isEmpty()) return;
  fout_ = true;
  spelen_ = false;
  emit mediaError(tekst.isEmpty() ? QCoreApplication::translate("MediaPlayer", "The media framework cannot play %1").arg(fileName_)
                                  : tekst);
}

void GstMediaPlayer::play() {
  if (fileName_.isEmpty() || fout_ || !pipeline_) return;
  const bool was = spelen_;
  spelen_ = true;
  // Before the preroll only the wish is noted; wordGereed() starts the playing.
  if (!gereed_) return;
  // At the end nothing would come; start again where the window left the position.
  if (einde_) zoek(currentTime() * nsPerUnit);
  gst_element_set_state(pipeline_, GST_STATE_PLAYING);
  if (!was) emit stateChanged();
}

void GstMediaPlayer::stop() {
  const bool was = spelen_;
  spelen_ = false;
  if (gereed_) gst_element_set_state(pipeline_, GST_STATE_PAUSED);
  if (was) emit stateChanged();
}

IMediaPlayer::State GstMediaPlayer::state() const {
  if (fileName_.isEmpty() || fout_ || !pipeline_) return State::Unavailable;
  return spelen_ ? State::Playing : State::Stopped;
}

// Takes the first source that holds: the waiting position, the target of a running seek, the
// duration at the end, then the pipeline itself. For example, 15,000,000 ns is returned as 150,000
// units.
qint64 GstMediaPlayer::currentTime() const {
  if (!gereed_) return wachtendeNs_ / nsPerUnit;
  if (zoekDoelNs_ >= 0) return zoekDoelNs_ / nsPerUnit;
  if (einde_ && duurNs_ > 0) return duurNs_ / nsPerUnit;
  // While the pipeline changes state it may not answer: the last answer holds.
  gint64 ns = 0;
  if (gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) && ns >= 0) laatsteNs_ = ns;
  return laatsteNs_ / nsPerUnit;
}

void GstMediaPlayer::setCurrentTime(qint64 units) {
  // Negative positions become 0; 10,000 units (1 ms) make 1,000,000 ns.
  const qint64 ns = std::max<qint64>(0, units) * nsPerUnit;
  if (gereed_)
    zoek(ns);
  else
    wachtendeNs_ = ns;
}

qint64 GstMediaPlayer::duration() const {
  return duurNs_ / nsPerUnit;
}

void GstMediaPlayer::setPlaybackRate(double rate) {
  // A rate of 5.0 becomes 4.0. An unchanged rate returns early, which spares a flushing seek;
  // before the file is ready the rate waits for the seek in wordGereed().
  rate = std::clamp(rate, 0.25, 4.0);
  if (rate == rate_) return;
  rate_ = rate;
  // A seek where the sound is carries the new rate.
  if (gereed_) zoek(currentTime() * nsPerUnit);
}

QWidget* GstMediaPlayer::videoWidget() {
  // The pointer clears itself when the owner deletes the widget, after which a new one is made
  // here.
  if (!video_) video_ = new QVideoWidget;
  return video_;
}

void GstMediaPlayer::nieuwBeeld(const QImage& beeld) {
  // Read on the streaming thread, so that the number belongs to the moment the picture arrived and
  // not to when it is shown.
  const int generatie = generatie_;
  QMetaObject::invokeMethod(
      this, [this, beeld, generatie] { showFrame(beeld, generatie); }, Qt::QueuedConnection);
}

void GstMediaPlayer::showFrame(const QImage& beeld, int generatie) {
  if (generatie != generatie_) return;
  // Noted even without a widget, so videoSize() follows the pictures.
  beeld_ = beeld.size();
  if (!video_) return;
  QVideoFrame frame(QVideoFrameFormat(beeld.size(), QVideoFrameFormat::Format_BGRX8888));
  if (!frame.map(QVideoFrame::WriteOnly)) return;
  // Rows are copied one by one because a video frame may pad its lines beyond width x 4 bytes.
  for (int y = 0; y < beeld.height(); ++y)
    std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), beeld.constScanLine(y), size_t(beeld.width()) * 4);
  frame.unmap();
  video_->videoSink()->setVideoFrame(frame);
}
