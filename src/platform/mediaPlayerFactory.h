// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "platform/mediaPlayer.h"

// The player for this platform. Qt's player on GStreamer raises the pitch with the
// speed, so there GStreamer is driven directly with scaletempo; elsewhere Qt's player
// (whose Windows backend keeps the pitch) plays.
std::unique_ptr<IMediaPlayer> makeMediaPlayer();
