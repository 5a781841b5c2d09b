// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/waveformStrip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "transcript/timeCode.h"

namespace {
constexpr int sleepDrempel = 4;  // pixels a press may move and still be a click
// At zoom 1 the whole base view shows; at 64 a base view of 64 seconds is narrowed to one second.
constexpr double maxZoom = 64;
constexpr int grabPixels = 4;  // how near a boundary a press takes it
}  // namespace

// The strip keeps times in ms and derives the visible range anew from the turn, zoom_ and midden_
// whenever xAt or timeAt needs it. A press sets ankerX_ and perhaps edge_, moves update sleepX_
// and edgeMs_, and the release emits clicked, stretchChosen or boundaryMoved. A moved boundary is
// only reported: start_ and einde_ keep their values until setTurn is called.
WaveformStrip::WaveformStrip(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(60);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The pointer is followed without a button held: near a boundary it shows that it can be moved.
  setMouseTracking(true);
  setToolTip(
      tr("Click: play from there. Drag: play that stretch. Drag a green line: move the turn's start or end. Wheel: zoom."));
}

void WaveformStrip::setSource(std::shared_ptr<const PeakSource> bron) {
  bron_ = std::move(bron);
  // Makes the next paint read peaks again even if range and width are the same; a real view always
  // ends after it starts, so it cannot match -1 and -1.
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
  // Showing the same turn again keeps the user's zoom and leaves a running drag alone.
  if (startMs == start_ && endMs == einde_ && stopMs == stop_ && woordGrenzen == woorden_) return;
  start_ = startMs;
  einde_ = endMs;
  stop_ = stopMs;
  woorden_ = woordGrenzen;
  zoom_ = 1.0;
  midden_ = -1;
  // A boundary dragged belongs to the turn that was shown.
  if (edge_ != Edge::None) {
    endBoundaryDrag();
    // Without an anchor the coming button release is ignored, instead of counting as a click or
    // stretch in the new turn.
    ankerX_ = sleepX_ = -1;
  }
  update();
}

// A negative time means there is no such neighbour: paintEvent draws no line for it and edgeTarget
// falls back on its own limit.
void WaveformStrip::setNeighbours(qint64 previousStartMs, qint64 previousEndMs, qint64 nextStartMs,
                                  qint64 nextEndMs) {
  previousStart_ = previousStartMs;
  previousEnd_ = previousEndMs;
  nextStart_ = nextStartMs;
  nextEnd_ = nextEndMs;
  update();
}

void WaveformStrip::setBoundariesMovable(bool movable) {
  movable_ = movable;
  if (!movable_) unsetCursor();
}

// Also -1 while a boundary is held but the pointer has not yet moved past sleepDrempel.
qint64 WaveformStrip::draggedBoundaryMs() const { return edge_ != Edge::None ? edgeMs_ : -1; }

// Distances are in pixels, so the reach is the same at every zoom. With the boundaries at 100 and
// 103, a press at 102 takes the end.
WaveformStrip::Edge WaveformStrip::edgeNear(int x) const {
  if (!movable_ || !bron_ || !melding_.isEmpty()) return Edge::None;
  const int b = std::abs(x - xAt(start_));
  const int e = std::abs(x - xAt(einde_));
  if (std::min(b, e) > grabPixels) return Edge::None;
  // A turn too short to tell them apart: the side the pointer is on.
  if (b == e) return x < xAt(start_) ? Edge::Start : Edge::End;
  return b < e ? Edge::Start : Edge::End;
}

// Leaves ankerX_ to the caller, because a release that did not move the boundary still needs it
// for its click.
void WaveformStrip::endBoundaryDrag() {
  edge_ = Edge::None;
  edgeMs_ = -1;
  qApp->removeEventFilter(this);
}

void WaveformStrip::setPosition(qint64 ms) {
  if (ms == positie_) return;
  positie_ = ms;
  update();
}

void WaveformStrip::baseView(qint64& van, qint64& tot) const {
  // Context on both sides: a tenth of the turn, at least a second.
  const qint64 eind = std::max({einde_, stop_, start_ + 1});
  // A turn from 10000 to 30000 that stops at its end gets a margin of 2000, so the view is 8000 to
  // 32000. A turn at the very start gives a view beginning below 0.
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
  // The clamp keeps the zoomed view inside the base view. In 8000 to 32000 at zoom 1.5 the width
  // is 16000; a middle of 10000 would start at 2000 and is held at 8000.
  return std::clamp<qint64>(midden_ - breedte / 2, van, tot - breedte);
}

qint64 WaveformStrip::viewEndMs() const {
  qint64 van;
  qint64 tot;
  baseView(van, tot);
  if (zoom_ <= 1.0) return tot;
  return viewStartMs() + qint64((tot - van) / zoom_);
}

// The inverse of xAt, up to rounding down: with 8000 to 32000 over 600 pixels, x 150 is 14000 ms.
// The max keeps a widget without width from dividing by zero.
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
  // A boundary being dragged is drawn where it is going, the neighbour's following it.
  const qint64 start = edge_ == Edge::Start && edgeMs_ >= 0 ? edgeMs_ : start_;
  const qint64 einde = edge_ == Edge::End && edgeMs_ >= 0 ? edgeMs_ : einde_;
  const int b = xAt(start);
  const int e = xAt(std::max(einde, stop_));
  p.fillRect(QRect(QPoint(b, 0), QPoint(e, r.height())), QColor(0xF5, 0xF5, 0xDC));
  if (!melding_.isEmpty() || !bron_) {
    p.setPen(palette().color(QPalette::Text));
    p.drawText(r, Qt::AlignCenter, melding_);
    return;
  }
  const qint64 van = viewStartMs();
  const qint64 tot = viewEndMs();
  // Peaks are kept per range and width, one for each pixel column, so repaints for the playing
  // position or a drag need not read the source again.
  if (van != piekVan_ || tot != piekTot_ || piek_.size() != r.width()) {
    piek_ = bron_->peaks(van, tot, r.width());
    piekVan_ = van;
    piekTot_ = tot;
  }
  const double midden = r.height() / 2.0;
  // A span of 65536 fills the height less 4 pixels, which leaves 2 free above and below.
  const double schaal = (r.height() - 4) / 65536.0;
  p.setPen(QColor(0x20, 0x50, 0x90));
  for (int x = 0; x < piek_.size(); ++x)
    p.drawLine(QPointF(x + 0.5, midden - piek_[x].max * schaal),
               QPointF(x + 0.5, midden - piek_[x].min * schaal));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
  for (qint64 w : woorden_) p.drawLine(xAt(w), 0, xAt(w), r.height());
  p.setPen(QPen(QColor(0x60, 0xA0, 0x60), 1));
  // The neighbour's edge next to a dragged boundary is left out, since it will follow; edges that
  // coincide with the turn's own are covered by the thicker line.
  for (qint64 buur : {previousStart_, edge_ == Edge::Start ? -1 : previousEnd_, edge_ == Edge::End ? -1 : nextStart_,
                      nextEnd_})
    if (buur >= 0 && buur != start && buur != einde) p.drawLine(xAt(buur), 0, xAt(buur), r.height());
  p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2));
  p.drawLine(b, 0, b, r.height());
  p.drawLine(xAt(einde), 0, xAt(einde), r.height());
  if (draggedBoundaryMs() >= 0) {
    // The time it would get, and how far it moved.
    const qint64 was = edge_ == Edge::Start ? start_ : einde_;
    const qint64 verschil = edgeMs_ - was;
    const QString tekst = QStringLiteral("%1 (%2%3 ms)").arg(msToTimeCode(edgeMs_), verschil > 0 ? "+" : "").arg(verschil);
    const QRect vak = p.fontMetrics().boundingRect(tekst).adjusted(-3, -1, 3, 1);
    const int x = xAt(edgeMs_);
    QRect plek(QPoint(0, 2), vak.size());
    // The label sits outside the turn, right of a dragged end and left of a dragged start, but is
    // kept within the widget.
    plek.moveLeft(std::clamp(edge_ == Edge::End ? x + 4 : x - 4 - plek.width(), 0, std::max(0, r.width() - plek.width())));
    p.fillRect(plek, QColor(0xFF, 0xFF, 0xE0));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawText(plek, Qt::AlignCenter, tekst);
  }
  if (stop_ != einde_) {
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1, Qt::DashLine));
    p.drawLine(xAt(stop_), 0, xAt(stop_), r.height());
  }
  if (edge_ == Edge::None && ankerX_ >= 0 && sleepX_ >= 0 && std::abs(sleepX_ - ankerX_) > sleepDrempel)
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
  edge_ = edgeNear(ankerX_);
  if (edge_ != Edge::None) {
    setCursor(Qt::SizeHorCursor);
    // The keys stay with the memo; Escape is watched for until the button is let go.
    qApp->installEventFilter(this);
  }
}

void WaveformStrip::mouseMoveEvent(QMouseEvent* e) {
  const int x = std::clamp(int(e->position().x()), 0, width());
  if (ankerX_ < 0) {
    if (e->buttons() == Qt::NoButton) {
      if (edgeNear(x) != Edge::None)
        setCursor(Qt::SizeHorCursor);
      else
        unsetCursor();
    }
    return;
  }
  sleepX_ = x;
  // Once edgeMs_ is set the threshold no longer counts, so the boundary can be brought back to
  // within a few pixels of where it was.
  if (edge_ != Edge::None && (edgeMs_ >= 0 || std::abs(x - ankerX_) > sleepDrempel)) edgeMs_ = edgeTarget(x);
  update();
}

// Using the pointer's movement rather than its position keeps a line grabbed 3 pixels off from
// jumping. At 40 ms a pixel, 10 pixels to the left turn a start of 10000 into 9600.
qint64 WaveformStrip::edgeTarget(int x) const {
  // It moves by the time the pointer moved, between the neighbours' far sides; a start
  // not before 0 nor past the end, an end not before the start.
  const bool start = edge_ == Edge::Start;
  const qint64 lowest = start ? std::max<qint64>(previousStart_, 0) : start_;
  const qint64 highest = start ? einde_ : (nextEnd_ >= 0 ? nextEnd_ : std::numeric_limits<qint32>::max());
  return std::clamp((start ? start_ : einde_) + timeAt(x) - timeAt(ankerX_), lowest, std::max(lowest, highest));
}

void WaveformStrip::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || ankerX_ < 0) return QWidget::mouseReleaseEvent(e);
  const int x = std::clamp(int(e->position().x()), 0, width());
  const bool moved = std::abs(x - ankerX_) > sleepDrempel;
  if (edge_ != Edge::None) {
    const bool start = edge_ == Edge::Start;
    // Testing moved as well covers a release past the threshold with no move event before it. The
    // target is worked out before endBoundaryDrag clears edge_, which edgeTarget reads.
    const qint64 ms = edgeMs_ >= 0 || moved ? edgeTarget(x) : -1;
    endBoundaryDrag();
    if (ms >= 0) {
      ankerX_ = sleepX_ = -1;
      update();
      // Sent after the drag state is cleared, so a receiver may call setTurn at once. A boundary
      // dropped where it was sends nothing.
      if (ms != (start ? start_ : einde_)) emit boundaryMoved(start, ms);
      return;
    }
    // Not moved: a click on the line plays from there, as anywhere else.
  }
  const int anker = std::exchange(ankerX_, -1);
  sleepX_ = -1;
  update();
  if (!moved)
    emit clicked(timeAt(anker));
  else
    emit stretchChosen(timeAt(std::min(x, anker)), timeAt(std::max(x, anker)));
}

// While a boundary is held this sees the whole application's events. Accepting the
// ShortcutOverride makes Escape arrive as a key press instead of setting off a shortcut; that key
// press then cancels the drag.
bool WaveformStrip::eventFilter(QObject* watched, QEvent* e) {
  const bool escape = (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
                      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
  if (!escape || edge_ == Edge::None) return QWidget::eventFilter(watched, e);
  if (e->type() == QEvent::KeyPress) {
    // The boundary goes back; the rest of the press does nothing.
    endBoundaryDrag();
    ankerX_ = sleepX_ = -1;
    update();
  }
  e->accept();
  return true;
}

void WaveformStrip::wheelEvent(QWheelEvent* e) {
  const int stappen = e->angleDelta().y() / 120;
  if (stappen == 0) return;
  // Read before zoom_ changes, because timeAt works from the view in force.
  const qint64 onder = timeAt(int(e->position().x()));
  const double oud = zoom_;
  zoom_ = std::clamp(zoom_ * std::pow(1.5, stappen), 1.0, maxZoom);
  // The time under the pointer stays under it.
  const double deel = e->position().x() / std::max(1, width());
  qint64 van;
  qint64 tot;
  baseView(van, tot);
  const qint64 breedte = qint64((tot - van) / zoom_);
  // Solves for the middle that puts onder at the same fraction of the new width. With 14000 under
  // a pointer at a quarter and a width of 16000, the view starts at 10000 and its middle is 18000.
  // Near the ends viewStartMs may still shift the view.
  midden_ = onder - qint64(deel * breedte) + breedte / 2;
  if (zoom_ != oud) update();
  e->accept();
}

void WaveformStrip::resizeEvent(QResizeEvent* e) {
  piekVan_ = piekTot_ = -1;
  QWidget::resizeEvent(e);
}
