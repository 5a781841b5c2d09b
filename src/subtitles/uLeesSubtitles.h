#pragma once
#include "subtitles/uLeesFile.h"

// The common base of the subtitle formats; it writes its lines as a TLeesFile does.
class TLeesSubtitles : public TLeesFile {};
