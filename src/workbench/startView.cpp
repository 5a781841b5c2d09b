// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/startView.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "transcript/transcriptDocument.h"

namespace {
// Shows the start screen and keeps the list of recently used files. The list lives in the
// settings, not in the object: remember() and forget() read it, change it, store it and rebuild
// the menu from what was stored. Buttons and menu entries just emit signals, and opening files is
// left to the receiver.
constexpr int recentCount = 10;
const QString recentKey = QStringLiteral("recentFiles");

QSettings store() {
  // A fresh object for each access; its destructor writes out pending changes.
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}
}  // namespace

StartView::StartView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paStart"));
  auto* column = new QVBoxLayout(this);
  auto* text = new QLabel(
      tr("Open a transcript, import a recognizer result (JSON, SRT, CTM), or drop a file here"), this);
  text->setObjectName(QStringLiteral("laStart"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  QFont large = text->font();
  // pointSize() is -1 for a font sized in pixels, so 9 is the floor: that gives 12, and a 10-point
  // font gives 13.
  large.setPointSize(std::max(large.pointSize(), 9) + 3);
  text->setFont(large);
  auto* open = new QPushButton(tr("Open a transcript..."), this);
  open->setObjectName(QStringLiteral("btStartOpen"));
  auto* import = new QPushButton(tr("Import a recognizer result..."), this);
  import->setObjectName(QStringLiteral("btStartImport"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(open);
  buttons->addWidget(import);
  buttons->addStretch(1);
  column->addStretch(1);
  column->addWidget(text);
  column->addLayout(buttons);
  column->addStretch(2);
  connect(open, &QPushButton::clicked, this, &StartView::openClicked);
  connect(import, &QPushButton::clicked, this, &StartView::importClicked);

  recent_ = new QMenu(tr("Recent files"), this);
  recent_->setObjectName(QStringLiteral("miRecent"));
  recent_->menuAction()->setObjectName(QStringLiteral("miRecent"));
  // Connected to the menu, not to its entries, so it survives each rebuild.
  connect(recent_, &QMenu::triggered, this,
          [this](QAction* entry) { emit recentChosen(entry->data().toString()); });
  fillRecentMenu();
}

QStringList StartView::recentFiles() {
  return store().value(recentKey).toStringList();
}

void StartView::remember(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList list = recentFiles();
  // Removed before it is put in front, so a file opened again moves up instead of appearing twice.
  list.removeAll(full);
  list.prepend(full);
  while (list.size() > recentCount) list.removeLast();
  store().setValue(recentKey, list);
  fillRecentMenu();
}

void StartView::forget(const QString& path) {
  QStringList list = recentFiles();
  // Compares exact text, so path must be the absolute form that remember() stored.
  list.removeAll(path);
  store().setValue(recentKey, list);
  fillRecentMenu();
}

void StartView::fillRecentMenu() {
  recent_->clear();
  const QStringList list = recentFiles();
  for (int i = 0; i < list.size(); ++i) {
    QString text = fileNamePart(list[i]);
    // A caption shows "&" only when doubled; the first nine get a number to type.
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The first entry for "a&b.xml" reads "&1 a&&b.xml"; the tenth has no number.
    QAction* entry = recent_->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(text) : text);
    entry->setData(list[i]);
    entry->setToolTip(list[i]);
  }
  // An empty list greys out the submenu.
  recent_->menuAction()->setEnabled(!list.isEmpty());
}
