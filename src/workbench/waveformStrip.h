// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QVector>
#include <QWidget>
#include <memory>

#include "waveform/peaks.h"

// The picture of the current turn's sound, with some context before and after: the
// turn's bounds, its stop point, the word boundaries, the playing position and a chosen
// stretch. A click asks to play from that point, a drag to play the stretch dragged
// over; the mouse wheel zooms in and out around the pointer. A press on the turn's start
// or end drags that boundary instead, between the neighbours' far sides; Escape
// before the release puts it back.
class WaveformStrip : public QWidget {
  Q_OBJECT
 public:
  explicit WaveformStrip(QWidget* parent = nullptr);

  void setSource(std::shared_ptr<const PeakSource> bron);
  const std::shared_ptr<const PeakSource>& source() const { return bron_; }
  // Shown instead of the picture (reading, or why there is none); empty: the picture.
  void setMessage(const QString& tekst);
  QString message() const { return melding_; }
  // The turn [startMs, endMs), heard to stopMs; word bounds in ms.
  void setTurn(qint64 startMs, qint64 endMs, qint64 stopMs, const QVector<qint64>& woordGrenzen);
  // The neighbours' times, -1 where there is none; they bound a dragged boundary.
  void setNeighbours(qint64 previousStartMs, qint64 previousEndMs, qint64 nextStartMs, qint64 nextEndMs);
  // False (a turn without times): its boundaries cannot be dragged.
  void setBoundariesMovable(bool movable);
  void setPosition(qint64 ms);
  // Where the boundary being dragged is now; -1 when none is.
  qint64 draggedBoundaryMs() const;
  // The stretch of time the strip shows now.
  qint64 viewStartMs() const;
  qint64 viewEndMs() const;
  double zoom() const { return zoom_; }
  // The time under a point of the strip.
  qint64 timeAt(int x) const;
  int xAt(qint64 ms) const;
  QSize sizeHint() const override { return {600, 90}; }

 signals:
  void clicked(qint64 ms);
  void stretchChosen(qint64 vanMs, qint64 totMs);
  // A boundary of the turn was dragged and let go at ms.
  void boundaryMoved(bool start, qint64 ms);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void baseView(qint64& van, qint64& tot) const;
  enum class Edge { None, Start, End };
  // The boundary within reach of x, when boundaries can be moved at all.
  Edge edgeNear(int x) const;
  // Where the boundary taken goes with the pointer at x.
  qint64 edgeTarget(int x) const;
  void endBoundaryDrag();
  std::shared_ptr<const PeakSource> bron_;
  QString melding_;
  qint64 start_ = 0;
  qint64 einde_ = 0;
  qint64 stop_ = 0;
  QVector<qint64> woorden_;
  qint64 positie_ = -1;
  double zoom_ = 1.0;
  qint64 midden_ = -1;  // centre of a zoomed view
  int ankerX_ = -1;     // where a press began
  int sleepX_ = -1;     // where a drag is now
  Edge edge_ = Edge::None;  // the boundary the press took
  qint64 edgeMs_ = -1;      // where that boundary is dragged to
  qint64 previousStart_ = -1;
  qint64 previousEnd_ = -1;
  qint64 nextStart_ = -1;
  qint64 nextEnd_ = -1;
  bool movable_ = true;
  // Peaks of the view at the strip's width, kept until the view or the width changes.
  mutable QVector<PeakPair> piek_;
  mutable qint64 piekVan_ = -1;
  mutable qint64 piekTot_ = -1;
};
