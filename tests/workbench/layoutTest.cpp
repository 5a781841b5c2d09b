// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: what must stay readable whatever the size and the texts.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLayout>

#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
// What the label's tooltip is when the mouse rests on it.
QString tooltipOf(QLabel* label) {
  QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(label, &e);
  return label->toolTip();
}

// A changed minimum travels up one layout per round of events.
void settle(QWidget& window) {
  for (int round = 0; round < 8; ++round) {
    window.layout()->activate();
    QCoreApplication::processEvents();
  }
}
}  // namespace

TEST_F(Workbench, FooterKeepsEveryNumberAndFitsLongTexts) {
  w->resize(1024, 700);
  w->show();
  openXml(writeTurns("talk.xml", 2));
  QLabel* turns = get<QLabel>("laNofT");
  turns->setText("Number of turns is: 100000");
  QStringList many;
  for (int i = 1; i <= 400; ++i) many << QString::number(i);
  const QString list = "Replaced in turns: " + many.join(", ");
  get<QLabel>("laRinT")->setText(list);
  const QString far = "The AV-file talk.wav was not loaded: it is not in /" + QString(300, 'd');
  get<QLabel>("laAVfile")->setText(far);
  settle(*w);

  EXPECT_GE(turns->contentsRect().width(), turns->fontMetrics().horizontalAdvance(turns->text()));
  // The long texts neither widen the window nor hide: shortened, whole in the tooltip.
  EXPECT_EQ(w->width(), 1024);
  EXPECT_LE(w->minimumSizeHint().width(), 1024);
  EXPECT_EQ(tooltipOf(get<QLabel>("laRinT")), list);
  EXPECT_EQ(tooltipOf(get<QLabel>("laAVfile")), far);
  EXPECT_EQ(get<QLabel>("laAVfile")->text(), far);
  // A text that fits has no tooltip to repeat it.
  EXPECT_EQ(tooltipOf(get<QLabel>("laXMLfile")), QString());
}

// At 1024x700, from the smallest font to the largest, with and without expert mode, with
// the recording's waveform: the transcription shows at least six lines (ten up to the
// usual size), the window stays that size, and the waveform, the play buttons and the
// whole footer stay in it.
TEST_F(Workbench, MemoWaveformAndFooterFitAtEveryFontSize) {
  using namespace wavfiles;
  testfiles::write(dir, "talk.wav",
                   riff({chunk("fmt ", fmt(1, 16000, 16)), chunk("data", QByteArray(64000, '\0'))}));
  w->resize(1024, 700);
  w->show();
  openXml(writeTurns("talk.xml", 2));
  ASSERT_TRUE(get<QWidget>("imWaveform")->isVisible());
  QSpinBox* font = get<QSpinBox>("sbFontSize");
  EXPECT_EQ(font->maximum(), 30);
  for (const int size : {font->minimum(), 14, font->maximum()})
    for (const bool expert : {false, true}) {
      SCOPED_TRACE(testing::Message() << "font " << size << (expert ? ", expert mode" : ""));
      font->setValue(size);
      get<QCheckBox>("cbExpertmode")->setChecked(expert);
      settle(*w);

      EXPECT_LE(w->minimumSizeHint().height(), 700);
      EXPECT_LE(w->minimumSizeHint().width(), 1024);
      EXPECT_EQ(w->size(), QSize(1024, 700));
      EXPECT_GE(memo()->viewport()->height(), (size <= 14 ? 10 : 6) * memo()->fontMetrics().lineSpacing());
      EXPECT_GE(get<QWidget>("imWaveform")->height(), 40);
      for (const char* line : {"laXMLfile", "laAVfile", "laChars", "laNofT"}) {
        const QLabel* x = get<QLabel>(line);
        EXPECT_TRUE(x->isVisible() && x->height() >= x->fontMetrics().height()) << line;
      }
      for (const char* part : {"paAudio", "btPlayStop", "paFooter", "imWaveform"}) {
        const QWidget* x = get<QWidget>(part);
        const QRect inWindow(x->mapTo(w.get(), QPoint(0, 0)), x->size());
        EXPECT_TRUE(w->rect().contains(inWindow)) << part;
        EXPECT_GT(inWindow.height(), 0) << part;
      }
    }
  // With room again, the footer's lines come back, also when the font is made smaller
  // on the Settings tab.
  font->setValue(font->maximum());
  settle(*w);
  get<QTabWidget>("tcMain")->setCurrentWidget(get<QWidget>("tiSettings"));
  font->setValue(14);
  settle(*w);
  EXPECT_TRUE(get<QLabel>("laNofT")->isVisible());
}
