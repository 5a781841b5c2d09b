// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QGroupBox>

class IDialogs;
class QRadioButton;
class QSpinBox;
class TranscriptSession;

// "Turn Shift" (with a recording, or in expert mode): moves the current turn's start, end or both by a number of
// ms, the neighbours following so no gap or overlap opens; each shift is one step.
class TurnShiftPanel : public QGroupBox {
  Q_OBJECT

 public:
  TurnShiftPanel(TranscriptSession& session, IDialogs& dialogs, QWidget* parent = nullptr);

  // Shifts by ms (negative: earlier) as the radio buttons choose, no further than the
  // neighbours' far sides and never before 0.
  void shift(int ms);
  // Moves only the start (or only the end) one step of the panel earlier (-1) or later (1).
  void stepEdge(bool start, int direction);

 private:
  TranscriptSession& session_;
  QSpinBox* sbTimeShift = nullptr;
  QRadioButton* rbLeft = nullptr;   // the start time only
  QRadioButton* rbRight = nullptr;  // the end time only
};
