// The views the window derives from the speakers: the speaker table, the small list
// on the Memo tab, the two speaker menus and the container's list of speaker marks.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>

#include "workbench/correctorWindow.h"
#include "workbench/speakersPage.h"
#include "workbench/tableCells.h"

void CorrectorWindow::fillSpeakerList() {
  const XmlSpeakers sprekers = doc().speakers();
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  sgSpeakers->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    setCell(sgSpeakers, i, 0, sprekers.speaker(i).id());
    setCell(sgSpeakers, i, 1, sprekers.speaker(i).name());
  }
}

const QStringList& CorrectorWindow::speakerMarks() const {
  return speakersPage_->marks();
}

int CorrectorWindow::defaultSpeakerRow() const {
  return speakersPage_->defaultRow();
}
