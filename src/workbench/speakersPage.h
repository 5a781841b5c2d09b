// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QWidget>

#include <functional>

class IDialogs;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class SpeakerDialog;
class TranscriptSession;

// The Speakers tab: the table of the transcript's speakers, edited through the speaker
// dialog (each OK or delete writes the table into the document as one undo step), its
// default speaker, and "Save All Speakers", which also gives the default to turns of
// unknown speakers. It keeps the speaker marks ("[SP_1 - Jan]") made from the
// table, which restructuring, saving and the FA export use.
class SpeakersPage : public QWidget {
  Q_OBJECT
 public:
  SpeakersPage(TranscriptSession& session, IDialogs& dialogs, QWidget* parent = nullptr);

  // The known speaker marks, from the table.
  const QStringList& marks() const { return marks_; }
  // The table's default row, or -1.
  int defaultRow() const { return defaultRow_; }
  // The table as the document holds it; no row chosen.
  void fillFromDocument();
  // No row chosen and no default: a window's start.
  void clearChoice();
  // The buttons as the table's rows and the chosen row allow (the tab was opened).
  void updateButtons();

  void btSpkNieuwClick();
  void sgSprekersCellClick(int row);
  void btSpkDeleteClick();
  void btSaveAllSpeakersClick();
  // The chosen speaker's turns go to another speaker the user picks; it leaves the list.
  void btSpkMergeClick();

 signals:
  // The document's speaker list was written: views made from it are made again.
  void speakerListChanged();

 private:
  // The speaker dialog, created on first use, with its caption set.
  SpeakerDialog* dialog(const QString& title);
  // Shows it window-modal; onOk runs when it closes with OK.
  void showDialog(std::function<void()> onOk);
  void setRowFromDialog(int row);
  void makeMarks();
  // Writes the table into the document as one step; withDefault: the default speaker too.
  void writeTable(const QString& stepName, bool withDefault);
  void applyDefaultSpeaker(int row);
  void clearDefaultColumn();

  TranscriptSession& session_;
  IDialogs& dialogs_;
  QStringList marks_;
  int selectedRow_ = -1;
  int defaultRow_ = -1;
  QTableWidget* sgSprekers;
  QPushButton* btSpkNieuw;
  QPushButton* btSpkDelete;
  QPushButton* btSaveAllSpeakers;
  QPushButton* btSpkMerge;
  QCheckBox* cbRewriteSpeakers;
  QLabel* laSprekerIndex;
  QLabel* laDefSpeaker;
  // Created on first use and kept, so a field not set before showing keeps its value.
  SpeakerDialog* speakerDialog_ = nullptr;
  std::function<void()> onDialogOk_;
};
