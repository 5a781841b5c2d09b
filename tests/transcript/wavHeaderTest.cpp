// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV header reader on small generated files: which recordings open, how many
// samples they give, and which are refused with which message.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "common/errors.h"
#include "support/wavFiles.h"
#include "transcript/wavHeader.h"

using namespace wavfiles;

namespace {
const QByteArray mono = chunk("fmt ", fmt(1, 16000, 16));
const QByteArray vierWaarden = chunk("data", samples({1, -2, 3, -4}));

struct WavCase {
  const char* name;
  QByteArray bytes;
  const char* error;  // nullptr: the file is read
  qint64 values;      // size of the samples when read
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

std::string naam(const ::testing::TestParamInfo<WavCase>& info) { return info.param.name; }

class WavFile : public ::testing::TestWithParam<WavCase> {
 protected:
  QTemporaryDir dir;
  std::optional<WavHeader> kop;  // what the last read returned; none when it threw
  // Reads the bytes as a file; the message of the error, empty when none.
  QString lees(const QByteArray& bytes) {
    kop.reset();
    QFile f(dir.filePath(QStringLiteral("t.wav")));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return QStringLiteral("cannot write");
    f.close();
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot open");
    try {
      kop = readWavHeader(f);
    } catch (const TrelissoError& e) {
      return e.message();
    }
    return {};
  }
};
}  // namespace

TEST_P(WavFile, ReadsPcmAndRefusesTheRest) {
  const WavCase& c = GetParam();
  const QString fout = lees(c.bytes);
  if (c.error) {
    EXPECT_TRUE(fout.startsWith(QLatin1String(c.error))) << fout.toStdString();
    return;
  }
  ASSERT_EQ(fout, QString()) << fout.toStdString();
  ASSERT_TRUE(kop.has_value());
  EXPECT_EQ(kop->samples.size(), c.values);
  EXPECT_EQ(QByteArray(kop->data.id, 4), "data");
  EXPECT_EQ(QByteArray(kop->format.idFmt, 4), "fmt ");
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavFile,
    ::testing::Values(
        WavCase{"Mono", riff({mono, vierWaarden}), nullptr, 4},
        // Frames of four bytes: half as many values as the data holds.
        WavCase{"Stereo", riff({chunk("fmt ", fmt(2, 44100, 16)), vierWaarden}), nullptr, 2},
        WavCase{"ListBeforeData", riff({mono, chunk("LIST", "INFOISFT"), vierWaarden}), nullptr, 4},
        WavCase{"FactThenList", riff({mono, chunk("fact", le32(4)), chunk("LIST", "INFO"), vierWaarden}),
                nullptr, 4},
        WavCase{"RecorderChunks",
                riff({mono, chunk("bext", QByteArray(602, 'b')), chunk("iXML", "<BWFXML/>"),
                      chunk("JUNK", QByteArray(28, '\0')), vierWaarden}),
                nullptr, 4},
        WavCase{"JunkBeforeFmt", riff({chunk("JUNK", QByteArray(28, '\0')), mono, vierWaarden}), nullptr, 4},
        // Without the pad byte the next id would be read one byte early.
        WavCase{"OddChunkIsPadded", riff({mono, chunk("bext", "abc"), vierWaarden}), nullptr, 4},
        WavCase{"FmtWithExtraBytes", riff({chunk("fmt ", fmt(1, 16000, 16) + le16(0)), vierWaarden}), nullptr,
                4},
        WavCase{"ExtensiblePcm", riff({chunk("fmt ", fmtExtensible(2, 48000, 16, 1)), vierWaarden}), nullptr,
                2},
        WavCase{"DataLongerThanFile", riff({mono}) + "data" + le32(100) + samples({7, 8}), nullptr, 50},

        WavCase{"Rifx", "RIFX" + riff({mono, vierWaarden}).mid(4), "Wrong idRIFF", 0},
        WavCase{"TooShort", "RIF", "Wrong idRIFF", 0},
        WavCase{"NoWave", "RIFF" + le32(8) + "AVI " + mono, "Wrong idWAVE", 0},
        WavCase{"DataBeforeFmt", riff({vierWaarden, mono}), "Wrong idFmt", 0},
        WavCase{"NoFmt", riff({chunk("LIST", "INFO")}), "Wrong idFmt", 0},
        WavCase{"Float", riff({chunk("fmt ", fmt(1, 16000, 32, 3)), vierWaarden}), "Unknown format", 0},
        WavCase{"ExtensibleFloat", riff({chunk("fmt ", fmtExtensible(1, 48000, 32, 3)), vierWaarden}),
                "Unknown format", 0},
        WavCase{"ShortFmt", riff({chunk("fmt ", fmt(1, 16000, 16).left(14)), vierWaarden}), "Unknown format",
                0},
        WavCase{"NoData", riff({mono, chunk("LIST", "INFO")}), "Wrong idData", 0},
        WavCase{"NoChannels", riff({chunk("fmt ", fmt(0, 16000, 16)), vierWaarden}), "Wrong sample frame", 0},
        WavCase{"FourBits", riff({chunk("fmt ", fmt(1, 16000, 4)), vierWaarden}), "Wrong sample frame", 0},
        WavCase{"NoBlockAlign",
                riff({chunk("fmt ", fmt(1, 16000, 16).left(12) + le16(0) + le16(16)), vierWaarden}),
                "Wrong block alignment", 0},
        WavCase{"NoRate", riff({chunk("fmt ", fmt(1, 0, 16)), vierWaarden}), "Wrong sample rate", 0}),
    naam);

TEST_F(WavFile, SixteenKilohertzMonoHeaderFields) {
  ASSERT_EQ(lees(riff({mono, chunk("data", QByteArray(320000, '\0'))})), QString());
  EXPECT_EQ(QByteArray(kop->format.idRIFF, 4), "RIFF");
  EXPECT_EQ(kop->format.lenRIFF, 4u + 24u + 8u + 320000u);
  EXPECT_EQ(QByteArray(kop->format.idWAVE, 4), "WAVE");
  EXPECT_EQ(kop->format.infoLength, 16u);
  EXPECT_EQ(kop->format.waveType, 1);
  EXPECT_EQ(kop->format.channels, 1);
  EXPECT_EQ(kop->format.sfrq, 16000);
  EXPECT_EQ(kop->format.bytesPerSec, 32000);
  EXPECT_EQ(kop->format.bytesPerSample, 2);
  EXPECT_EQ(kop->format.bitsPerSample, 16);
  EXPECT_EQ(kop->data.lengte, 320000u);
  EXPECT_EQ(kop->samples.size(), 160000);
}

TEST_F(WavFile, SignalHoldsTheFilesValuesAndZeroPastItsEnd) {
  // Stereo: the values are the first half of the data bytes, channels interleaved.
  ASSERT_EQ(lees(riff({chunk("fmt ", fmt(2, 8000, 16)), chunk("data", samples({1, -2, 300, -32768, 5, 6}))})),
            QString());
  const WavSignal stereo = kop->samples;
  ASSERT_EQ(stereo.size(), 3);
  EXPECT_EQ(stereo[0], 1);
  EXPECT_EQ(stereo[1], -2);
  EXPECT_EQ(stereo[2], 300);
  EXPECT_THROW(stereo.at(3), IndexError);

  // A data chunk that claims more than the file holds: what is missing reads as 0, and
  // half a value keeps its low byte.
  ASSERT_EQ(lees(riff({mono}) + "data" + le32(8) + samples({-7, 258}) + QByteArray(1, '\x05')), QString());
  const WavSignal kort = kop->samples;
  ASSERT_EQ(kort.size(), 4);
  EXPECT_EQ(kort[0], -7);
  EXPECT_EQ(kort[1], 258);
  EXPECT_EQ(kort[2], 5);
  EXPECT_EQ(kort[3], 0);
}

TEST_F(WavFile, BufferGivesTheSameValuesAsAFile) {
  QByteArray bytes = riff({mono, chunk("LIST", "INFO"), chunk("data", samples({11, -12, 13}))});
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const WavHeader gelezen = readWavHeader(buffer);
  ASSERT_EQ(gelezen.samples.size(), 3);
  EXPECT_EQ(gelezen.samples[1], -12);
  EXPECT_EQ(gelezen.samples[2], 13);
}

// A refused file gives no header at all; the one its owner read before stays usable.
TEST_F(WavFile, RefusedFileGivesNothingAndKeepsTheEarlierHeader) {
  ASSERT_EQ(lees(riff({mono, vierWaarden})), QString());
  const WavHeader eerder = *kop;
  EXPECT_EQ(lees(riff({chunk("fmt ", fmt(1, 16000, 32, 3)), vierWaarden})), "Unknown format");
  EXPECT_FALSE(kop.has_value());
  EXPECT_EQ(eerder.format.waveType, 1);
  EXPECT_EQ(eerder.samples.size(), 4);
  EXPECT_EQ(eerder.samples[3], -4);
}
