// SPDX-License-Identifier: GPL-3.0-or-later
// How a user begins: the start screen in the memo area while no transcript is open,
// files dropped on the window, and the Open menu's list of recent files.
#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "common/errors.h"
#include "import/importFormats.h"
#include "platform/dialogs.h"
#include "workbench/correctorWindow.h"
#include "workbench/memoTab.h"
#include "workbench/startView.h"
#include "workbench/footer.h"

namespace {
// The local files of a drag, or none.
QStringList localFiles(const QMimeData* data) {
  QStringList paden;
  if (data && data->hasUrls())
    for (const QUrl& url : data->urls())
      if (url.isLocalFile()) paden << url.toLocalFile();
  return paden;
}

// Goes by the last ending, in any case: "talk.part1.MP3" counts as mp3. video is written only when
// the answer is true, so the caller gives it a start value.
bool isMediaFile(const QString& pad, bool* video) {
  const QString ext = QFileInfo(pad).suffix().toLower();
  for (const char* e : {"wav", "mp3", "m4a"})
    if (ext == QLatin1String(e)) return *video = false, true;
  for (const char* e : {"mp4", "mpg", "mpeg", "mts", "m4v", "vob"})
    if (ext == QLatin1String(e)) return *video = true, true;
  return false;
}
}  // namespace

// Needs memoTab_, miOpen and the action miOpenSoundfile to exist already.
void CorrectorWindow::buildStartScreen() {
  startScreen_ = new StartView(memoTab_);
  memoTab_->addStartView(startScreen_);
  // The handlers run inside runCommand because opening a file can throw, as openGivenFile and
  // openRecent do.
  connect(startScreen_, &StartView::openClicked, this, [this] { runCommand([this] { miOpenXMLClick(); }); });
  connect(startScreen_, &StartView::importClicked, this,
          [this] { runCommand([this] { btStartImportClick(); }); });
  connect(startScreen_, &StartView::recentChosen, this,
          [this](const QString& pad) { runCommand([this, pad] { openRecent(pad); }); });
  // The list of recent files comes just before this action in the Open menu.
  miOpen->insertMenu(commandAction("miOpenSoundfile"), startScreen_->recentMenu());
  // Files dropped on the memo open as on the window, not as text in it.
  setAcceptDrops(true);
  showStartScreen();
}

// Shows either the start screen or the turn view, by whether a transcript is open; call it again
// when that changes.
void CorrectorWindow::showStartScreen() {
  const bool begin = !hasTranscript();
  startScreen_->setVisible(begin);
  memoTab_->showTurnView(!begin);
  // The start screen lives on the Memo tab, so the tab is there from the start.
  tcMain->setTabEnabled(tcMain->indexOf(memoTab_), true);
}

void CorrectorWindow::btStartImportClick() {
  QStringList endings;
  for (const ImportFormat& f : importFormats())
    for (const char* e : f.endings)
      if (e) endings << QStringLiteral("*") + QLatin1String(e);
  QString filter = tr("Recognizer result (%1)").arg(endings.join(QLatin1Char(' ')));
  QStringList filters{filter};
  for (const ImportFormat& f : importFormats()) filters << QCoreApplication::translate("ImportFormats", f.dialogFilter);
  filters << tr("All files (*)");
  // filter holds the entry with all endings together, so the dialog is asked to begin with that
  // one. A cancelled dialog gives an empty path and nothing is opened.
  const QString pad = dialogs.openFile(this, tr("Import"), folderPart(session_->fileName()),
                                       filters.join(QStringLiteral(";;")), &filter);
  if (!pad.isEmpty()) openGivenFile(pad);
}

// Chooses by the file what to do: play a recording, import a recognizer result or open a
// transcript. The file is checked before the user is asked about unsaved changes, so an unusable
// one raises its error without that question. Errors are thrown, so call it inside runCommand.
void CorrectorWindow::openGivenFile(const QString& pad) {
  if (!QFileInfo(pad).isFile()) throw FileError(tr("File not found: %1").arg(pad));
  bool video = false;
  if (isMediaFile(pad, &video)) {
    if (!hasTranscript())
      throw FileError(
          tr("Cannot play %1 yet: a recording belongs to a transcript. Open or import "
                         "the transcript first.")
              .arg(pad));
    // A recording joins the open transcript and does not replace it, so unsaved changes need no
    // settling.
    openMediaFile(pad, video);
    return;
  }
  // A file that an import format claims is imported, even when its name ends in .xml; the ending
  // decides only when no format fits.
  const ImportFormat* formaat = importFormatFor(pad);
  const bool xml = QFileInfo(pad).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
  if (!formaat && !xml)
    throw FormatError(
        tr(
            "Cannot open %1: expected a transcript (.xml), a recognizer result (%2) or a recording.")
            .arg(pad, usualImportEndings()));
  if (!settleUnsavedChanges()) return;
  // From here on each way out leads to the Memo tab, also when the import throws or the transcript
  // does not open.
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(memoTab_); });
  // The import uses the Settings tab as it is; no expert mode is needed to begin.
  if (formaat)
    importFile(pad, *formaat);
  else if (openTranscript(pad))
    footer_->showFileMessage(tr("Read: %1").arg(session_->fileName()));
}

QStringList CorrectorWindow::recentFiles() const {
  return StartView::recentFiles();
}

void CorrectorWindow::openRecent(const QString& pad) {
  if (!QFileInfo(pad).isFile()) {
    // Forget the file before the throw, which ends the method; otherwise the list would go on
    // offering it.
    startScreen_->forget(pad);
    throw FileError(tr("File not found: %1 (removed from the recent files)").arg(pad));
  }
  if (!settleUnsavedChanges()) return;
  const auto naAfloop = qScopeGuard([this] { tcMain->setCurrentWidget(memoTab_); });
  // Opened directly as a transcript, without the choice by file type that openGivenFile makes.
  if (openTranscript(pad)) footer_->showFileMessage(tr("Read: %1").arg(session_->fileName()));
}

// Returns true when the event was a drag of local files and has been dealt with. On false the
// event is not accepted here, and the handlers below pass it to QMainWindow.
bool CorrectorWindow::takeFileDrag(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (localFiles(drag->mimeData()).isEmpty()) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paden = localFiles(drop->mimeData());
      if (paden.isEmpty()) return false;
      // Accepted before the file is opened, so the drop counts as taken even if the opening fails.
      drop->acceptProposedAction();
      // One document at a time: the first file is the one opened.
      runCommand([this, &paden] { openGivenFile(paden.first()); });
      return true;
    }
    default:
      return false;
  }
}

void CorrectorWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!takeFileDrag(event)) QMainWindow::dragEnterEvent(event);
}

void CorrectorWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!takeFileDrag(event)) QMainWindow::dragMoveEvent(event);
}

void CorrectorWindow::dropEvent(QDropEvent* event) {
  if (!takeFileDrag(event)) QMainWindow::dropEvent(event);
}
