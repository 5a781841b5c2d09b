// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/waveformStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int sleepDrempel = 4;  // pixels a press may move and still be a click
constexpr double maxZoom = 64;
}  // namespace

WaveformStrip::WaveformStrip(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(60);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(false);
  setToolTip(tr("Click: play from there. Drag: play that stretch. Wheel: zoom."));
}

void WaveformStrip::setSource(std::shared_ptr<const PeakSource> bron) {
  bron_ = std::move(bron);
  piekVan_ = piekTot_ = -1;
  update();
}

void WaveformStrip::setMessage(const QString& tekst) {
  if (tekst == melding_) return;
  melding_ = tekst;
  update();
}

void WaveformStrip::setTurn(qint64 startMs, qint64 endMs, qint64 stopMs,
                            const QVector<qint64>& woordGrenzen) {
  if (startMs == start_ && endMs == einde_ && stopMs == stop_ && woordGrenzen == woorden_) return;
  start_ = startMs;
  einde_ = endMs;
  stop_ = stopMs;
  woorden_ = woordGrenzen;
  zoom_ = 1.0;
  midden_ = -1;
  update();
}

void WaveformStrip::setPosition(qint64 ms) {
  if (ms == positie_) return;
  positie_ = ms;
  update();
}

void WaveformStrip::baseView(qint64& van, qint64& tot) const {
  // Context on both sides: a tenth of the turn, at least a second.
  const qint64 eind = std::max({einde_, stop_, start_ + 1});
  const qint64 marge = std::max<qint64>(1000, (eind - start_) / 10);
  van = start_ - marge;
  tot = eind + marge;
}

qint64 WaveformStrip::viewStartMs() const {
  qint64 van;
  qint64 tot;
  baseView(van, tot);
  if (zoom_ <= 1.0) return van;
  const qint64 breedte = qint64((tot - van) / zoom_);
  return std::clamp<qint64>(midden_ - breedte / 2, van, tot - breedte);
}

qint64 WaveformStrip::viewEndMs() const {
  qint64 van;
  qint64 tot;
  baseView(van, tot);
  if (zoom_ <= 1.0) return tot;
  return viewStartMs() + qint64((tot - van) / zoom_);
}

qint64 WaveformStrip::timeAt(int x) const {
  const qint64 van = viewStartMs();
  return van + qint64(double(x) / std::max(1, width()) * double(viewEndMs() - van));
}

int WaveformStrip::xAt(qint64 ms) const {
  const qint64 van = viewStartMs();
  return int(double(ms - van) / double(std::max<qint64>(1, viewEndMs() - van)) * width());
}

void WaveformStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, palette().color(QPalette::Base));
  const int b = xAt(start_);
  const int e = xAt(std::max(einde_, stop_));
  p.fillRect(QRect(QPoint(b, 0), QPoint(e, r.height())), QColor(0xF5, 0xF5, 0xDC));
  if (!melding_.isEmpty() || !bron_) {
    p.setPen(palette().color(QPalette::Text));
    p.drawText(r, Qt::AlignCenter, melding_);
    return;
  }
  const qint64 van = viewStartMs();
  const qint64 tot = viewEndMs();
  if (van != piekVan_ || tot != piekTot_ || piek_.size() != r.width()) {
    piek_ = bron_->peaks(van, tot, r.width());
    piekVan_ = van;
    piekTot_ = tot;
  }
  const double midden = r.height() / 2.0;
  const double schaal = (r.height() - 4) / 65536.0;
  p.setPen(QColor(0x20, 0x50, 0x90));
  for (int x = 0; x < piek_.size(); ++x)
    p.drawLine(QPointF(x + 0.5, midden - piek_[x].max * schaal),
               QPointF(x + 0.5, midden - piek_[x].min * schaal));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
  for (qint64 w : woorden_) p.drawLine(xAt(w), 0, xAt(w), r.height());
  p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
  p.drawLine(b, 0, b, r.height());
  p.drawLine(xAt(einde_), 0, xAt(einde_), r.height());
  if (stop_ != einde_) {
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1, Qt::DashLine));
    p.drawLine(xAt(stop_), 0, xAt(stop_), r.height());
  }
  if (ankerX_ >= 0 && sleepX_ >= 0 && std::abs(sleepX_ - ankerX_) > sleepDrempel)
    p.fillRect(QRect(QPoint(std::min(ankerX_, sleepX_), 0), QPoint(std::max(ankerX_, sleepX_), r.height())),
               QColor(0x30, 0x60, 0xC0, 0x50));
  if (positie_ >= 0) {
    p.setPen(QPen(QColor(0xFF, 0x00, 0x00), 2));
    p.drawLine(xAt(positie_), 0, xAt(positie_), r.height());
  }
}

void WaveformStrip::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  ankerX_ = sleepX_ = int(e->position().x());
}

void WaveformStrip::mouseMoveEvent(QMouseEvent* e) {
  if (ankerX_ < 0) return;
  sleepX_ = std::clamp(int(e->position().x()), 0, width());
  update();
}

void WaveformStrip::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || ankerX_ < 0) return QWidget::mouseReleaseEvent(e);
  const int x = std::clamp(int(e->position().x()), 0, width());
  const int anker = std::exchange(ankerX_, -1);
  sleepX_ = -1;
  update();
  if (std::abs(x - anker) <= sleepDrempel)
    emit clicked(timeAt(anker));
  else
    emit stretchChosen(timeAt(std::min(x, anker)), timeAt(std::max(x, anker)));
}

void WaveformStrip::wheelEvent(QWheelEvent* e) {
  const int stappen = e->angleDelta().y() / 120;
  if (stappen == 0) return;
  const qint64 onder = timeAt(int(e->position().x()));
  const double oud = zoom_;
  zoom_ = std::clamp(zoom_ * std::pow(1.5, stappen), 1.0, maxZoom);
  // The time under the pointer stays under it.
  const double deel = e->position().x() / std::max(1, width());
  qint64 van;
  qint64 tot;
  baseView(van, tot);
  const qint64 breedte = qint64((tot - van) / zoom_);
  midden_ = onder - qint64(deel * breedte) + breedte / 2;
  if (zoom_ != oud) update();
  e->accept();
}

void WaveformStrip::resizeEvent(QResizeEvent* e) {
  piekVan_ = piekTot_ = -1;
  QWidget::resizeEvent(e);
}
