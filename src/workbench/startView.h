// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QWidget>

class QMenu;

// How a user begins: the start screen in the memo area while no transcript is open
// (open a transcript, import a recognizer result, or drop a file), and the menu of the
// transcripts opened last.
class StartView : public QWidget {
  Q_OBJECT
 public:
  explicit StartView(QWidget* parent = nullptr);

  // "Recent files", for the Open menu.
  QMenu* recentMenu() const { return recent_; }
  // The transcripts opened last, newest first, at most ten.
  static QStringList recentFiles();
  // path was opened: first in the list.
  void remember(const QString& path);
  // path is gone: out of the list.
  void forget(const QString& path);

 signals:
  void openClicked();
  void importClicked();
  void recentChosen(const QString& path);

 private:
  void fillRecentMenu();
  QMenu* recent_;
};
