// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/turnShiftPanel.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "workbench/commandRunner.h"
#include "workbench/transcriptSession.h"
#include "workbench/undo/transcriptSteps.h"
#include "workbench/widgetHelpers.h"

// Builds the controls that shift the current turn and turns their state into calls of
// TurnTimesStep::shift, which limits the move, takes the neighbours along and pushes the step. The
// arrow buttons negate or keep the spin box's value and run through runGuarded with the dialogs.
// Both session and dialogs are held by reference, so they must outlive the panel.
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
  // This button needs no member: shift() takes "neither of the others checked" as the whole turn.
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

// An edge moves unless the opposite button is checked: "Start time" gives start true and end
// false, "Whole turn" gives true for both.
void TurnShiftPanel::shift(int s) { TurnTimesStep::shift(session_, s, !rbRight->isChecked(), !rbLeft->isChecked()); }

// Ignores the radio buttons. With 100 in the spin box, direction -1 moves the chosen edge by -100
// ms.
void TurnShiftPanel::stepEdge(bool start, int direction) {
  TurnTimesStep::shift(session_, direction * sbTimeShift->value(), start, !start);
}

