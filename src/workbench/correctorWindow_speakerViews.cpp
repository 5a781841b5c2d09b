// The views the window derives from the speakers: the speaker table, the small list
// on the Memo tab, the two speaker menus and the container's list of speaker marks.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>

#include "workbench/correctorWindow.h"
#include "workbench/speakersPage.h"
#include "workbench/tableCells.h"

namespace {
// A menu caption shows "&" only when doubled.
QString alsMenuTekst(QString tekst) {
  return tekst.replace(QLatin1Char('&'), QLatin1String("&&"));
}
}  // namespace

void CorrectorWindow::fillSpeakerList() {
  const XmlSpeakers sprekers = doc().speakers();
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  sgSpeakers->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    setCell(sgSpeakers, i, 0, sprekers.speaker(i).id());
    setCell(sgSpeakers, i, 1, sprekers.speaker(i).name());
  }
}

void CorrectorWindow::makeSpeakerMenus() {
  miVoegSprekerIn->clear();
  pmSpreker->clear();
  const XmlSpeakers sprekers = doc().speakers();
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  for (int i = 0; i < n; ++i) {
    const QString tekst = sprekers.speaker(i).id() + QLatin1String(" - ") + sprekers.speaker(i).name();
    QAction* merk = miVoegSprekerIn->addAction(alsMenuTekst(tekst));
    merk->setData(tekst);
    QAction* keuze = pmSpreker->addAction(alsMenuTekst(tekst));
    keuze->setData(tekst);
    connect(keuze, &QAction::triggered, this, [this, tekst] { runCommand([&] { chooseTurnSpeaker(tekst); }); });
  }
}

void CorrectorWindow::chooseTurnSpeaker(const QString& sprekerTekst) {
  const XmlTurn turn = session_->turn();
  if (turn.isNull()) return;
  const QString oud = turn.speakerId();
  laSpreker->setText(sprekerTekst);
  if (oud == sprekerTekst) return;
  const int t = session_->currentTurn();
  session_->push(std::make_unique<TurnValueStep>(*session_, QStringLiteral("Speaker of turn %1").arg(t + 1),
                                                 TurnValueStep::Field::Speaker, t, oud, sprekerTekst));
}

const QStringList& CorrectorWindow::speakerMarks() const {
  return speakersPage_->marks();
}

int CorrectorWindow::defaultSpeakerRow() const {
  return speakersPage_->defaultRow();
}
