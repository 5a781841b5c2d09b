// The views the window derives from the speakers: the speaker table, the small list
// on the Memo tab, the two speaker menus and the container's list of speaker marks.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>

#include "workbench/mainTrelisso.h"
#include "workbench/tableCells.h"

namespace {
// A menu caption shows "&" only when doubled.
QString alsMenuTekst(QString tekst) {
  return tekst.replace(QLatin1Char('&'), QLatin1String("&&"));
}
}  // namespace

// Rebuilds the table from the document, with zero rows when there is no speakers node. Column 0 is
// the row number from 1; columns 1 and 3 hold the id and the name, which maakSprekerLijst reads
// back.
void TformTrelisso::vulSprekersTabel() {
  const IXMLSpeakers sprekers = cxml->deSprekers;
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  sgSprekers->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    const IXMLSpeaker s = sprekers.speaker(i);
    const QString waarden[] = {QString::number(i + 1), s.id(),     s.sex(), s.name(), s.role(),
                               s.description(),        s.context()};
    for (int k = 0; k < 7; ++k) zetCel(sgSprekers, i, k, waarden[k]);
  }
  // A rebuilt table may hold other speakers at the same rows, so the earlier choice is dropped and
  // the label shows -1.
  spkSelect = -1;
  laSprekerIndex->setText(QStringLiteral("Speaker Index: %1").arg(spkSelect));
  // Has to follow the loop, since the list is made from the cells and not from the document.
  maakSprekerLijst();
}

// A row with id S1 and name Anna gives the entry "[S1 - Anna]".
void TformTrelisso::maakSprekerLijst() {
  lijstSprekers.clear();
  for (int r = 0; r < sgSprekers->rowCount(); ++r)
    lijstSprekers << QLatin1Char('[') + celTekst(sgSprekers, r, 1) + QLatin1String(" - ") +
                         celTekst(sgSprekers, r, 3) + QLatin1Char(']');
}

void TformTrelisso::vulSprekersZijlijst() {
  const IXMLSpeakers sprekers = cxml->deSprekers;
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  sgSpeakers->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    zetCel(sgSpeakers, i, 0, sprekers.speaker(i).id());
    zetCel(sgSpeakers, i, 1, sprekers.speaker(i).name());
  }
}

void TformTrelisso::maakSprekerMenus() {
  miVoegSprekerIn->clear();
  pmSpreker->clear();
  const IXMLSpeakers sprekers = cxml->deSprekers;
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  for (int i = 0; i < n; ++i) {
    const QString tekst = sprekers.speaker(i).id() + QLatin1String(" - ") + sprekers.speaker(i).name();
    QAction* merk = miVoegSprekerIn->addAction(alsMenuTekst(tekst));
    // The data keeps the plain text, because the caption may hold doubled ampersands: "R&D - Jan"
    // is shown from "R&&D - Jan".
    merk->setData(tekst);
    QAction* keuze = pmSpreker->addAction(alsMenuTekst(tekst));
    keuze->setData(tekst);
    connect(keuze, &QAction::triggered, this, [this, tekst] { runCommand([&] { kiesTurnSpreker(tekst); }); });
  }
}

// Stores the whole "id - name" text as the turn's speaker id, not the id alone.
void TformTrelisso::kiesTurnSpreker(const QString& sprekerTekst) {
  if (currentTurnHandle().isNull()) return;
  const QString oud = currentTurnHandle().speakerId();
  laSpreker->setText(sprekerTekst);
  // Choosing the same speaker again adds no undo step and leaves the modified state alone.
  if (oud == sprekerTekst) return;
  currentTurnHandle().setSpeakerId(sprekerTekst);
  // The old value was read before the change, so the step can put it back. Pushing also runs the
  // step's redo() at once, when the turn already holds the new value.
  pushStep(new TurnValueStep(*cxml, stepShower(), QStringLiteral("Speaker of turn %1").arg(currentTurn_ + 1),
                             TurnValueStep::Field::Speaker, currentTurn_, oud, sprekerTekst));
  setModified(true);
}
