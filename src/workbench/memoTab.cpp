// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/memoTab.h"

#include <QHeaderView>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "transcript/transcriptXml.h"
#include "workbench/listeningPanel.h"
#include "workbench/tableCells.h"
#include "workbench/turnEditor.h"
#include "workbench/turnShiftPanel.h"
#include "workbench/widgetHelpers.h"

MemoTab::MemoTab(TurnEditor& editor, ListeningPanel& listening, TurnShiftPanel& turnShift, QWidget* picture,
                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("tiMemo"));
  spMemo = named(new QSplitter(Qt::Horizontal, this), "spMemo");
  spMemo->addWidget(buildSupportColumn(editor, turnShift, picture));

  paRechts = named(new QWidget, "paRechts");
  auto* text = new QVBoxLayout(paRechts);
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(2);
  text->addWidget(&editor, 1);
  text->addWidget(&listening);
  spMemo->addWidget(paRechts);
  // A wider window widens the text, not the support views.
  spMemo->setStretchFactor(0, 0);
  spMemo->setStretchFactor(1, 1);
  spMemo->setChildrenCollapsible(false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(spMemo);
}

QWidget* MemoTab::buildSupportColumn(TurnEditor& editor, TurnShiftPanel& turnShift, QWidget* picture) {
  paLinks = named(new QWidget, "paLinks");
  auto* column = new QVBoxLayout(paLinks);
  column->setContentsMargins(0, 0, 0, 0);
  tcSupport = named(new QTabWidget(paLinks), "tcSupport");

  tiVideo = named(new QWidget, "tiVideo");
  auto* videoColumn = new QVBoxLayout(tiVideo);
  if (picture) videoColumn->addWidget(picture, 1);
  tbVideo = named(new QSlider(Qt::Horizontal, tiVideo), "tbVideo");
  videoColumn->addWidget(tbVideo);

  tiSpeakers = named(new QWidget, "tiSpeakers");
  sgSpeakers = makeGrid(tiSpeakers, "sgSpeakers", {tr("ID"), tr("Name")});
  sgSpeakers->horizontalHeader()->setStretchLastSection(true);
  (new QVBoxLayout(tiSpeakers))->addWidget(sgSpeakers);

  tiRecognition = named(new QWidget, "tiRecognition");
  (new QVBoxLayout(tiRecognition))->addWidget(editor.wordGrid());

  tcSupport->addTab(tiVideo, tr("Video"));
  tcSupport->addTab(tiSpeakers, tr("Speakers"));
  tcSupport->addTab(tiRecognition, tr("Recognition"));
  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), false);
  column->addWidget(tcSupport, 1);
  // Under the support tabs, at hand with a sound recording as with a video.
  column->addWidget(&turnShift);
  column->addWidget(editor.navigationBar());
  return paLinks;
}

void MemoTab::addStartView(QWidget* view) {
  layout()->addWidget(view);
}

void MemoTab::showTurnView(bool shown) {
  spMemo->setVisible(shown);
}

void MemoTab::setColumnWidth(Column column, int width) {
  const int index = spMemo->indexOf(column == Column::Support ? paLinks : paRechts);
  QList<int> sizes = spMemo->sizes();
  if (index < 0 || sizes.size() != 2) return;
  // Before the first layout the splitter has no width yet: give the other column the
  // rest of the window.
  const int total = sizes[0] + sizes[1] > 0 ? sizes[0] + sizes[1] : std::max(window()->width(), 2 * width);
  sizes[index] = std::min(width, total);
  sizes[1 - index] = total - sizes[index];
  spMemo->setSizes(sizes);
}

void MemoTab::showExpertMode(bool expert) {
  // Wide enough in expert mode for all five columns of the word grid.
  setColumnWidth(Column::Support, expert ? 470 : 220);
  tcSupport->setCurrentWidget(expert ? tiRecognition : tiSpeakers);
  tcSupport->setTabVisible(tcSupport->indexOf(tiRecognition), expert);
}

void MemoTab::widenTextColumn() {
  const QList<int> sizes = spMemo->sizes();
  if (sizes.size() == 2 && sizes[1] < 475) setColumnWidth(Column::Text, 475);
}

void MemoTab::prepareForRecording(bool video) {
  // Column 480 with support tabs of 475 for sound, 610 and 600 for video: the tabs
  // keep that margin to the splitter.
  paLinks->layout()->setContentsMargins(0, 0, video ? 10 : 5, 0);
  if (video) {
    setColumnWidth(Column::Support, 610);
  } else {
    setVideoTabShown(false);
    setColumnWidth(Column::Support, 480);
  }
}

void MemoTab::showVideo(int pictureWidth, qint64 durationMs, bool widen) {
  // The bar counts milliseconds, as the turn view sets it: media units overflow it.
  tbVideo->setMaximum(int(std::min<qint64>(durationMs, std::numeric_limits<int>::max())));
  setColumnWidth(Column::Text, pictureWidth + 10);
  const QList<int> sizes = spMemo->sizes();
  const int support = sizes.value(spMemo->indexOf(paLinks));
  // A picture wider than the window would leave no room for the picture's own column.
  if (support > 600)
    setColumnWidth(Column::Support, 600);
  else if (support < 220)
    setColumnWidth(Column::Support, 220);
  // The menu command widens the column after opening; the player opened after it.
  if (widen) setColumnWidth(Column::Support, 610);
  setVideoTabShown(true);
  tcSupport->setCurrentWidget(tiVideo);
}

void MemoTab::setVideoTabShown(bool shown) {
  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), shown);
}

void MemoTab::setVideoPosition(qint64 ms) {
  tbVideo->setValue(int(ms));
}

QWidget* MemoTab::videoBar() const {
  return tbVideo;
}

void MemoTab::fillSpeakerList(const XmlSpeakers& speakers) {
  const int n = speakers.isNull() ? 0 : speakers.count();
  sgSpeakers->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    setCell(sgSpeakers, i, 0, speakers.speaker(i).id());
    setCell(sgSpeakers, i, 1, speakers.speaker(i).name());
  }
}

QByteArray MemoTab::splitterState() const {
  return spMemo->saveState();
}

void MemoTab::restoreSplitterState(const QByteArray& state) {
  spMemo->restoreState(state);
}
