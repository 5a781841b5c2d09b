// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/footer.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#include "transcript/timeCode.h"
#include "workbench/elidedLabel.h"

namespace {
QLabel* named(QLabel* label, const char* name) {
  label->setObjectName(QLatin1String(name));
  // Hidden when squeezed, still holding its room: the footer keeps its height to come
  // back to.
  QSizePolicy policy = label->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  label->setSizePolicy(policy);
  return label;
}

// A column of two lines.
QWidget* column(QWidget* footer, const char* name, QLabel* top, QLabel* bottom) {
  auto* panel = new QWidget(footer);
  panel->setObjectName(QLatin1String(name));
  auto* lines = new QVBoxLayout(panel);
  lines->setContentsMargins(2, 0, 2, 0);
  lines->setSpacing(0);
  top->setParent(panel);
  bottom->setParent(panel);
  lines->addWidget(top);
  lines->addWidget(bottom);
  static_cast<QBoxLayout*>(footer->layout())->addWidget(panel, 1);
  return panel;
}
}  // namespace

Footer::Footer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paFooter"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // Paths and lists of turns are shortened to fit (whole in the tooltip); the counts
  // are never shortened: their column is as wide as they need.
  transcript_ = named(new ElidedLabel(Qt::ElideMiddle, nullptr), "laXMLfile");
  recording_ = named(new ElidedLabel(Qt::ElideMiddle, nullptr), "laAVfile");
  chars_ = named(new QLabel, "laChars");
  turns_ = named(new QLabel, "laNofT");
  replaceMessage_ = named(new ElidedLabel(Qt::ElideRight, nullptr), "laSenR");
  replaceTurns_ = named(new ElidedLabel(Qt::ElideRight, nullptr), "laRinT");
  files_ = column(this, "paFooterLinks", transcript_, recording_);
  counts_ = column(this, "paFooterMidden", chars_, turns_);
  replaced_ = column(this, "paFooterRechts", replaceMessage_, replaceTurns_);
  // Its two lines always: the memo gives way first, whatever the font size.
  setMinimumHeight(2 * fontMetrics().height());
}

void Footer::showFileMessage(const QString& text) {
  transcript_->setText(text);
}
void Footer::showRecordingMessage(const QString& text) {
  recording_->setText(text);
}
void Footer::showCharsPerTurn(int chars) {
  chars_->setText(tr("%1 characters per turn").arg(chars));
}
void Footer::showTurnCount(int turns) {
  turns_->setText(tr("Number of turns is: %1").arg(turns));
}
void Footer::showReplaceResult(const QString& message, const QString& turns) {
  replaceMessage_->setText(message);
  replaceTurns_->setText(tr("Replaced in turns: %1").arg(turns));
}

void Footer::clearFiles() {
  transcript_->clear();
  recording_->clear();
  chars_->clear();
}

void Footer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (divided_) return;
  divided_ = true;
  // The file names get three ninths, the counts one, the search results the rest.
  const int W = files_->width() + counts_->width() + replaced_->width();
  const int c = int(roundHalfEven(W / 9.0));
  files_->setFixedWidth(3 * c);
  // The counts: at least their ninth, wider whenever a number needs it (the layout's
  // minimum follows the labels' texts), never cut.
  static_cast<QBoxLayout*>(counts_->layout())->addStrut(c);
  static_cast<QBoxLayout*>(layout())->setStretchFactor(counts_, 0);
}

void Footer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool whole = height() >= sizeHint().height();
  for (QLabel* line : {transcript_, recording_, chars_, turns_, replaceMessage_, replaceTurns_})
    line->setVisible(whole);
}
