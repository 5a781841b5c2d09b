// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QWidget>

class ListeningPanel;
class QSlider;
class QSplitter;
class QTabWidget;
class QTableWidget;
class TurnEditor;
class TurnShiftPanel;
class XmlSpeakers;

// The Memo tab's frame: the support column (video with the turn shift, the speaker list,
// the word grid; the navigation bar below) beside the text column (the turn editor and
// the listening panel), or the start screen while no transcript is open. It sizes the
// columns for expert mode and for a recording's picture.
class MemoTab : public QWidget {
  Q_OBJECT

 public:
  MemoTab(TurnEditor& editor, ListeningPanel& listening, TurnShiftPanel& turnShift, QWidget* picture,
          QWidget* parent = nullptr);

  // The start screen shares the tab; the turn view shows once a transcript is open.
  void addStartView(QWidget* view);
  void showTurnView(bool shown);

  void showExpertMode(bool expert);
  // Clicking the tab gives the text column its room back.
  void widenTextColumn();
  // A recording is being opened: the support column's room for its kind.
  void prepareForRecording(bool video);
  // The player opened a picture pictureWidth wide; widen: the menu asked for a video.
  void showVideo(int pictureWidth, qint64 durationMs, bool widen);
  void setVideoTabShown(bool shown);
  void setVideoPosition(qint64 ms);
  QWidget* videoBar() const;

  void fillSpeakerList(const XmlSpeakers& speakers);
  QByteArray splitterState() const;
  void restoreSplitterState(const QByteArray& state);

 private:
  enum class Column { Support, Text };
  void setColumnWidth(Column column, int width);
  QWidget* buildSupportColumn(TurnEditor& editor, TurnShiftPanel& turnShift, QWidget* picture);

  QSplitter* spMemo = nullptr;
  QWidget* paLinks = nullptr;
  QWidget* paRechts = nullptr;
  QTabWidget* tcSupport = nullptr;
  QWidget* tiVideo = nullptr;
  QWidget* tiSpeakers = nullptr;
  QWidget* tiRecognition = nullptr;
  QSlider* tbVideo = nullptr;
  QTableWidget* sgSpeakers = nullptr;
};
