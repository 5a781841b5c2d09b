// SPDX-License-Identifier: GPL-3.0-or-later
// Keys for the listening loop: one table of commands (turn navigation and playback),
// each a QAction with its keys in the menus "Turn" and "Listen"; the media keys; the
// "Keyboard shortcuts" list under Help; menus reached with Alt and their underlined
// letter without typing into the memo; and a key of one's own per command (a foot pedal
// that presents itself as a keyboard), assigned in Settings.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "workbench/commandTable.h"
#include "workbench/correctorWindow.h"
#include "workbench/turnEditor.h"
#include "workbench/correctorSettingsPage.h"

namespace {
// Ties the command table to the keys a user presses, sees and assigns. buildShortcuts puts a key
// filter on the memo and adds a field per pedal command to the settings page; what is entered
// there goes through assignPedalKey, which checks the key, sets it on the QAction and stores it.
// The shortcut list is read back from the actions, so an assigned key shows up in it. Action,
// field and stored value are found by the command's name, which must therefore stay the same in
// all three.
QSettings bewaard() {
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}

// Gives the text as a menu shows it: "&Open" becomes "Open". Of a pair "&&" the expression takes
// only the second, since the first is followed by another, so "A && B" becomes "A & B".
QString zonderAmpersand(QString tekst) {
  tekst.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return tekst.replace(QLatin1String("&&"), QLatin1String("&"));
}

// Alt with a letter opens a menu; without one it must not type the letter. Alt with
// Ctrl is AltGr on Windows, which types.
class GeenAltTekst : public QObject {
 public:
  // The parent owns the filter and deletes it.
  GeenAltTekst(QObject* ouder, std::function<void(QKeyEvent*)> commando)
      : QObject(ouder), commando_(std::move(commando)) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(object, event);
    auto* toets = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers m = toets->modifiers();
    // Keys without printable text, such as Alt with an arrow, pass through to the memo. For the
    // others, returning true stops the event before the memo can type the character.
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !toets->text().isEmpty() &&
        toets->text().at(0).isPrint()) {
      commando_(toets);
      return true;
    }
    return QObject::eventFilter(object, event);
  }

 private:
  std::function<void(QKeyEvent*)> commando_;
};
}  // namespace

void CorrectorWindow::buildShortcuts() {
  turnEditor_->transcription()->installEventFilter(new GeenAltTekst(this, [this](QKeyEvent* toets) {
    // The Alt key press is looked up as if Ctrl were held: Alt+K is passed on when Ctrl+K is one
    // of the memo's keys. Other letters are dropped by the filter.
    if (allMemoKeys().contains(QKeySequence(Qt::CTRL | toets->key()))) meTranscriptieKeyDown(toets);
  }));
  buildPedalKeys();
  // Reset settings cleared the stored pedal keys: show and use none.
  connect(settingsPage_, &CorrectorSettingsPage::settingsReset, this, [this] {
    for (const Command& c : commandTable()) {
      if (!c.pedal) continue;
      if (auto* veld = findChild<QKeySequenceEdit*>(QStringLiteral("edKey_") + QLatin1String(c.name))) {
        // Clearing the field would signal keySequenceChanged and assign the empty key a second
        // time; the call below does it once.
        const QSignalBlocker stil(veld);
        veld->clear();
      }
      // An empty key puts the action back to the keys of the table and removes the stored one.
      assignPedalKey(QLatin1String(c.name), QKeySequence());
    }
  });
}

QList<std::pair<QString, QString>> CorrectorWindow::shortcutList() const {
  QList<std::pair<QString, QString>> rijen;
  const auto toetsTekst = [](const QList<QKeySequence>& toetsen) {
    QStringList teksten;
    for (const QKeySequence& k : toetsen) teksten << k.toString(QKeySequence::NativeText);
    return teksten.join(QStringLiteral(", "));
  };
  // Every command with keys, as its menu shows it, so the list cannot go stale.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>() + findChildren<QMenu*>()) {
    // The menu bar's menus are also found as descendants of the window, so the same action can
    // come by twice; the contains test below keeps one row of it.
    for (QAction* actie : menu->actions()) {
      if (actie->shortcuts().isEmpty() || actie->isSeparator()) continue;
      const QString regel = zonderAmpersand(actie->text());
      const std::pair<QString, QString> rij{regel, toetsTekst(actie->shortcuts())};
      if (!rijen.contains(rij)) rijen << rij;
    }
  }
  // Memo keys belong to no menu action here, so they come from the table itself.
  for (const Command& c : commandTable())
    if (!c.memoKeys.isEmpty())
      rijen << std::pair{tr("%1 (in the transcription)").arg(QCoreApplication::translate("Command", c.memoHelp)), toetsTekst(c.memoKeys)};
  rijen << std::pair{tr("Play from a word (in the transcription)"), tr("Ctrl+click")};
  return rijen;
}

// The dialog is made once and found again by its object name, as closing it only hides it. Its
// rows are filled anew at each click, because pedal keys may have changed since.
void CorrectorWindow::miShortcutsClick() {
  auto* venster = findChild<QDialog*>(QStringLiteral("formShortcuts"));
  if (!venster) {
    venster = new QDialog(this);
    venster->setObjectName(QStringLiteral("formShortcuts"));
    venster->setWindowTitle(tr("Keyboard shortcuts"));
    auto* kolom = new QVBoxLayout(venster);
    auto* tabel = new QTableWidget(0, 2, venster);
    tabel->setObjectName(QStringLiteral("sgShortcuts"));
    tabel->setHorizontalHeaderLabels({tr("Command"), tr("Keys")});
    tabel->verticalHeader()->setVisible(false);
    tabel->horizontalHeader()->setStretchLastSection(true);
    tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kolom->addWidget(tabel);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Close, venster);
    connect(knoppen, &QDialogButtonBox::rejected, venster, &QDialog::close);
    kolom->addWidget(knoppen);
    venster->resize(520, 480);
  }
  auto* tabel = venster->findChild<QTableWidget*>(QStringLiteral("sgShortcuts"));
  const auto rijen = shortcutList();
  tabel->setRowCount(int(rijen.size()));
  for (int i = 0; i < rijen.size(); ++i) {
    // The table owns its items and deletes the one that setItem replaces.
    tabel->setItem(i, 0, new QTableWidgetItem(rijen[i].first));
    tabel->setItem(i, 1, new QTableWidgetItem(rijen[i].second));
  }
  tabel->resizeColumnToContents(0);
  venster->show();
  venster->raise();
}

void CorrectorWindow::buildPedalKeys() {
  gbPedalKeys = new QGroupBox(tr("Keys of a foot pedal (or your own keys)"), settingsPage_);
  gbPedalKeys->setObjectName(QStringLiteral("gbPedalKeys"));
  gbPedalKeys->setToolTip(tr(
      "Click a field and press the pedal (or key) for that command; it works besides the usual keys"));
  auto* vorm = new QFormLayout(gbPedalKeys);
  for (const Command& c : commandTable()) {
    if (!c.pedal) continue;
    auto* veld = new QKeySequenceEdit(gbPedalKeys);
    veld->setObjectName(QStringLiteral("edKey_") + QLatin1String(c.name));
    veld->setClearButtonEnabled(true);
    veld->setToolTip(tr("Press the key to assign"));
    // Filled in before the signals are connected, so showing the stored key does not assign it
    // again.
    veld->setKeySequence(
        QKeySequence(bewaard().value(QStringLiteral("shortcuts/") + QLatin1String(c.name)).toString(),
                     QKeySequence::PortableText));
    vorm->addRow(zonderAmpersand(QCoreApplication::translate("Command", c.text)), veld);
    const QString naam = QLatin1String(c.name);
    connect(veld, &QKeySequenceEdit::editingFinished, this, [this, naam, veld] {
      // One key per command: a pedal sends one.
      const QKeySequence k = veld->keySequence();
      // The field can hold a sequence of several keys; of "F5, F6" only F5 is assigned. k[0] needs
      // a sequence that is not empty, hence the test.
      runCommand([this, naam, k] { assignPedalKey(naam, k.isEmpty() ? k : QKeySequence(k[0])); });
    });
    connect(veld, &QKeySequenceEdit::keySequenceChanged, this, [this, naam, veld](const QKeySequence& k) {
      // Emptying the field gives the key up at once; a new key waits for editingFinished.
      if (k.isEmpty()) runCommand([this, naam] { assignPedalKey(naam, QKeySequence()); });
      (void)veld;
    });
  }
  settingsPage_->addRow(gbPedalKeys);
}

// Gives the command its usual keys plus at most one of the user's own; an empty key takes that one
// away. The list is built from the table each time, so a new pedal key replaces the former one
// instead of joining it. A refused key changes neither the action nor the stored setting.
void CorrectorWindow::assignPedalKey(const QString& naam, const QKeySequence& toets) {
  auto* actie = findChild<QAction*>(naam);
  auto* veld = findChild<QKeySequenceEdit*>(QStringLiteral("edKey_") + naam);
  const Command* regel = findCommand(naam);
  if (!actie || !veld || !regel) return;
  const QList<QKeySequence> gewoon = regel->keys;
  if (!toets.isEmpty()) {
    // A key already in use would do two things, or type into the memo: refuse it.
    QString bezet;
    if (allMemoKeys().contains(toets)) bezet = QStringLiteral("the transcription's own commands");
    // The action itself is left out, so entering its present pedal key again is no conflict; its
    // usual keys are tested separately below.
    for (QAction* ander : findChildren<QAction*>())
      if (ander != actie && ander->shortcuts().contains(toets)) bezet = zonderAmpersand(ander->text());
    if (gewoon.contains(toets)) bezet = zonderAmpersand(actie->text());
    // A bare key from space to tilde types a character: A is refused here, while F9 lies outside
    // the range and Ctrl+B has a modifier.
    const bool typt = toets[0].keyboardModifiers() == Qt::NoModifier &&
                      !QKeySequence(toets).toString().isEmpty() && toets[0].key() >= Qt::Key_Space &&
                      toets[0].key() <= Qt::Key_AsciiTilde;
    if (typt) bezet = tr("typing in the transcription");
    if (!bezet.isEmpty()) {
      // Without the blocker, putting back an empty field would signal keySequenceChanged and run
      // this method again with an empty key.
      const QSignalBlocker stil(veld);
      // More keys than the table gives means that the last one is the pedal key: with one usual
      // key and two on the action, the second goes back into the field.
      veld->setKeySequence(actie->shortcuts().size() > gewoon.size() ? actie->shortcuts().constLast()
                                                                     : QKeySequence());
      dialogs.showError(
          this, QStringLiteral("Trelisso"),
          tr("%1 is already used for %2.").arg(toets.toString(QKeySequence::NativeText), bezet));
      return;
    }
  }
  // The pedal key must stay last, because the refusal above looks for it there.
  actie->setShortcuts(toets.isEmpty() ? gewoon : gewoon + QList<QKeySequence>{toets});
  // Stored as PortableText, the form buildPedalKeys reads, so the setting does not depend on the
  // language of the system.
  QSettings instellingen = bewaard();
  if (toets.isEmpty())
    instellingen.remove(QStringLiteral("shortcuts/") + naam);
  else
    instellingen.setValue(QStringLiteral("shortcuts/") + naam, toets.toString(QKeySequence::PortableText));
}
