// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/turnShiftPanel.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <memory>

#include "transcript/timeCode.h"
#include "workbench/commandRunner.h"
#include "workbench/transcriptSession.h"
#include "workbench/undo/transcriptSteps.h"
#include "workbench/widgetHelpers.h"

TurnShiftPanel::TurnShiftPanel(TranscriptSession& session, IDialogs& dialogs, QWidget* parent)
    : QGroupBox(tr("Turn Shift"), parent), session_(session) {
  setObjectName(QStringLiteral("gbTurnShift"));
  auto* grid = new QGridLayout(this);
  auto* left = makeToolButton(this, "btShiftLeft", QString());
  left->setArrowType(Qt::LeftArrow);
  left->setToolTip(tr("Earlier; keys: Alt+Shift+Left the start, Ctrl+Alt+Left the end"));
  auto* right = makeToolButton(this, "btShiftRight", QString());
  right->setArrowType(Qt::RightArrow);
  right->setToolTip(tr("Later; keys: Alt+Shift+Right the start, Ctrl+Alt+Right the end"));
  sbTimeShift = makeSpin(this, "sbTimeShift", 0, 5000, 50, 100);
  sbTimeShift->setToolTip(tr("shift in msec"));
  rbLeft = named(new QRadioButton(tr("Start time"), this), "rbLeft");
  auto* whole = named(new QRadioButton(tr("Whole turn"), this), "rbBlok");
  rbRight = named(new QRadioButton(tr("Endtime"), this), "rbRight");
  whole->setChecked(true);
  grid->addWidget(left, 0, 0);
  grid->addWidget(sbTimeShift, 0, 1);
  grid->addWidget(right, 0, 2);
  grid->addWidget(rbLeft, 1, 0);
  grid->addWidget(whole, 1, 1);
  grid->addWidget(rbRight, 1, 2);
  connect(left, &QToolButton::clicked, this,
          [this, &dialogs] { runGuarded(dialogs, this, [this] { shift(-sbTimeShift->value()); }); });
  connect(right, &QToolButton::clicked, this,
          [this, &dialogs] { runGuarded(dialogs, this, [this] { shift(sbTimeShift->value()); }); });
}

void TurnShiftPanel::shift(int s) { shiftBy(s, !rbRight->isChecked(), !rbLeft->isChecked()); }

void TurnShiftPanel::stepEdge(bool start, int direction) { shiftBy(direction * sbTimeShift->value(), start, !start); }

void TurnShiftPanel::shiftBy(int s, bool start, bool end) {
  const int n = session_.turnCount();
  const int t = session_.currentTurn();
  if (t < 0 || t >= n) return;
  const XmlTurn turn = session_.document().dialogue().turn(t);
  // A boundary moves no further than its neighbour's far side (so the neighbour is left
  // with no time, not less), the first turn not before the recording starts, and a
  // turn's start not past its own end: no time goes negative or backwards.
  const qint64 from = turn.startTime();
  const qint64 to = turn.endTime();
  qint64 lowest = std::numeric_limits<qint32>::min();
  qint64 highest = std::numeric_limits<qint32>::max();
  if (start) {
    lowest = std::max(lowest, (t > 0 ? qint64(session_.document().dialogue().turn(t - 1).startTime()) : 0) - from);
    if (!end) highest = std::min(highest, to - from);
  }
  if (end) {
    if (t < n - 1) highest = std::min(highest, qint64(session_.document().dialogue().turn(t + 1).endTime()) - to);
    if (!start) lowest = std::max(lowest, from - to);
  }
  s = int(std::clamp<qint64>(s, std::min<qint64>(lowest, 0), std::max<qint64>(highest, 0)));
  // A time the document cannot hold stops before anything moves.
  const qint32 newStart = msTo32(from + (start ? s : 0));
  const qint32 newEnd = msTo32(to + (end ? s : 0));
  if (s == 0) return;
  const auto before = TurnTimesStep::timesOf(session_.document(), t - 1, t + 1);
  auto after = before;
  // The neighbours follow: no gap or overlap opens between them.
  for (TurnTimesStep::Times& x : after) {
    if (start && x.turn == t) x.start = newStart;
    if (start && x.turn == t - 1) x.end = newStart;
    if (end && x.turn == t) x.end = newEnd;
    if (end && x.turn == t + 1) x.start = newEnd;
  }
  session_.push(std::make_unique<TurnTimesStep>(
      session_, tr("Turn shift %1%2 ms").arg(s > 0 ? "+" : "").arg(s), t, before, std::move(after)));
}
