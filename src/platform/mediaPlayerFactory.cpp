// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mediaPlayerFactory.h"

#include "platform/qtMediaPlayer.h"

#ifdef TRELISSO_HAVE_GSTREAMER
#include "platform/gstMediaPlayer.h"
#endif

// Decides at run time: even a build with GStreamer falls back to Qt's player when the needed
// elements are absent.
std::unique_ptr<IMediaPlayer> makeMediaPlayer() {
#ifdef TRELISSO_HAVE_GSTREAMER
  if (GstMediaPlayer::isAvailable()) return std::make_unique<GstMediaPlayer>();
#endif
  return std::make_unique<QtMediaPlayer>();
}
