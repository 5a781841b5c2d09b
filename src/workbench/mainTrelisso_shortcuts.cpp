// Keys for the listening loop: one table of commands (turn navigation and playback),
// each a QAction with its keys in the menus "Turn" and "Listen"; the media keys; the
// "Keyboard shortcuts" list under Help; menus reached with Alt and their underlined
// letter without typing into the memo; and a key of one's own per command (a foot pedal
// that presents itself as a keyboard), assigned in Settings.
#include <QAction>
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
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "workbench/mainTrelisso.h"

namespace {
// A QSettings cannot be copied, so it has to be returned directly as a temporary. Each call makes
// a new object, but all of them read and write the same store.
QSettings bewaard() {
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}

// Turns a menu text into plain text: "Sa&ve" becomes "Save". Of a doubled ampersand the expression
// drops the second one, as no ampersand follows it, so "A && B" comes out as "A & B".
QString zonderAmpersand(QString tekst) {
  tekst.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return tekst.replace(QLatin1String("&&"), QLatin1String("&"));
}

// Alt with a letter opens a menu; without one it must not type the letter. Alt with
// Ctrl is AltGr on Windows, which types.
class GeenAltTekst : public QObject {
 public:
  // The parent owns the filter; installEventFilter does not take ownership.
  GeenAltTekst(QObject* ouder, std::function<void(QKeyEvent*)> commando)
      : QObject(ouder), commando_(std::move(commando)) {}
  // Qt first offers a key to shortcuts and menu letters through a ShortcutOverride event, which
  // passes here untouched. What arrives as KeyPress was claimed by none of them. Alt+Z has the
  // printable text "z" and is held back, while Alt+Left has no text and goes on to the memo.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(object, event);
    auto* toets = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers m = toets->modifiers();
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !toets->text().isEmpty() &&
        toets->text().at(0).isPrint()) {
      commando_(toets);
      // Returning true ends the event here, so the memo does not insert the letter, whether or not
      // the command did something with it.
      return true;
    }
    return QObject::eventFilter(object, event);
  }

 private:
  std::function<void(QKeyEvent*)> commando_;
};
}  // namespace

// The table is built once and the reference stays valid. naam is more than a label: it is the
// object name of the action, the key under "shortcuts/" in the settings and, after "edKey_", the
// name of the input field. Renaming one loses the key a user stored for it. The first of the
// toetsen is the one the menu shows.
const std::vector<TformTrelisso::KeyCommand>& TformTrelisso::keyCommands() {
  using K = QKeySequence;
  static const std::vector<KeyCommand> tabel = {
      {"miNextTurn",
       "Turn",
       "&Next turn",
       {K(Qt::CTRL | Qt::Key_PageDown), K(Qt::ALT | Qt::Key_Right), K(Qt::Key_MediaNext)},
       &TformTrelisso::btNextClick},
      {"miPrevTurn",
       "Turn",
       "&Previous turn",
       {K(Qt::CTRL | Qt::Key_PageUp), K(Qt::ALT | Qt::Key_Left), K(Qt::Key_MediaPrevious)},
       &TformTrelisso::btPrevClick},
      {"miFirstTurn", "Turn", "&First turn", {K(Qt::ALT | Qt::Key_Home)}, &TformTrelisso::miFirstTurnClick},
      {"miLastTurn", "Turn", "&Last turn", {K(Qt::ALT | Qt::Key_End)}, &TformTrelisso::miLastTurnClick},
      {"miNext10Turns",
       "Turn",
       "Ten turns &on",
       {K(Qt::ALT | Qt::Key_PageDown)},
       &TformTrelisso::btNext10Click},
      {"miPrev10Turns",
       "Turn",
       "Ten turns &back",
       {K(Qt::ALT | Qt::Key_PageUp)},
       &TformTrelisso::btPrev10Click},
      {"miPlayStop",
       "Listen",
       "&Play / stop",
       {K(Qt::Key_F5), K(Qt::Key_MediaTogglePlayPause), K(Qt::Key_MediaPlay), K(Qt::Key_MediaPause)},
       &TformTrelisso::btPlayStopClick},
      {"miReplayTurn", "Listen", "&Replay the turn", {K(Qt::Key_F6)}, &TformTrelisso::btReplayClick},
      {"miStepBack", "Listen", "Step &back", {K(Qt::Key_F7)}, &TformTrelisso::btFBClick},
      {"miStepForward", "Listen", "Step &forward", {K(Qt::Key_F8)}, &TformTrelisso::btFFClick},
      {"miSlower",
       "Listen",
       "&Slower",
       {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)},
       &TformTrelisso::miSlowerClick},
      {"miFaster",
       "Listen",
       "F&aster",
       {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)},
       &TformTrelisso::miFasterClick},
  };
  return tabel;
}

// The order counts, because shortcutList picks these by index: 0 and 1 for play/stop, 2 for search
// and 3 for the sentence. The Alt filter and assignPedalKey use the same list.
QList<QKeySequence> TformTrelisso::memoKeys() {
  // The memo's own commands: play/stop, search and replace, make a sentence.
  return {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_P),
          QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_S)};
}

// Needs the main menus, miExit, miAbout, the memo and the Settings tab to exist already, since it
// renames them, inserts beside them or builds upon them.
void TformTrelisso::buildShortcuts() {
  // Underlined letters, none of them Q, P, F or S: Alt with those stays the memo's.
  const std::pair<QMenu*, const char*> menus[] = {
      {miOpen, "&Open"}, {miRestructure, "&Restructure"}, {miSave, "Sa&ve"}, {miHelp, "&Help"}};
  for (const auto& [menu, titel] : menus) menu->setTitle(QLatin1String(titel));
  miExit->setText(QStringLiteral("E&xit"));
  // Looked up by name, and skipped when the window has no such menu.
  if (auto* edit = findChild<QMenu*>(QStringLiteral("miEdit"))) edit->setTitle(QStringLiteral("&Edit"));

  miTurn = new QMenu(QStringLiteral("&Turn"), this);
  miTurn->setObjectName(QStringLiteral("miTurn"));
  miListen = new QMenu(QStringLiteral("&Listen"), this);
  miListen->setObjectName(QStringLiteral("miListen"));
  // Both menus are inserted directly before Help, so the order of these two lines gives Turn,
  // Listen, Help.
  menuBar()->insertMenu(miHelp->menuAction(), miTurn);
  menuBar()->insertMenu(miHelp->menuAction(), miListen);
  const QSettings opgeslagen = bewaard();
  for (const KeyCommand& c : keyCommands()) {
    // A menu text other than "Turn" puts the command under Listen.
    QMenu* menu = QLatin1String(c.menu) == QLatin1String("Turn") ? miTurn : miListen;
    auto* actie = menu->addAction(QLatin1String(c.tekst));
    actie->setObjectName(QLatin1String(c.naam));
    // A command without a stored key yields an empty text and so an empty sequence, which leaves
    // just the keys of the table.
    const QKeySequence eigen(
        opgeslagen.value(QStringLiteral("shortcuts/") + QLatin1String(c.naam)).toString(),
        QKeySequence::PortableText);
    // The user's own key goes last. assignPedalKey relies on this: when the action has more keys
    // than its table row, the last one is the user's. With F9 stored, miReplayTurn has F6 and F9.
    actie->setShortcuts(eigen.isEmpty() ? c.toetsen : c.toetsen + QList<QKeySequence>{eigen});
    connectCommand(actie, c.commando);
  }
  miShortcuts = new QAction(QStringLiteral("&Keyboard shortcuts"), this);
  miShortcuts->setObjectName(QStringLiteral("miShortcuts"));
  miHelp->insertAction(miAbout, miShortcuts);
  connectCommand(miShortcuts, &TformTrelisso::miShortcutsClick);

  // The held-back key is tried again as if Ctrl had been pressed: Alt+Q matches Ctrl+Q and is
  // passed to the memo's key handler. Other letters, such as Alt+Z, do nothing.
  meTranscriptie->installEventFilter(new GeenAltTekst(this, [this](QKeyEvent* toets) {
    if (memoKeys().contains(QKeySequence(Qt::CTRL | toets->key()))) meTranscriptieKeyDown(toets);
  }));
  buildPedalKeys();
}

// The lambda answers with the index of the turn to go to. Counting starts at 0, so miLastTurnClick
// answers n - 1, which is 39 for 40 turns.
void TformTrelisso::miFirstTurnClick() {
  stepTurn([](int, int) { return 0; });
}
void TformTrelisso::miLastTurnClick() {
  stepTurn([](int, int n) { return n - 1; });
}
void TformTrelisso::miSlowerClick() {
  stepPlaybackSpeed(-1);
}
void TformTrelisso::miFasterClick() {
  stepPlaybackSpeed(1);
}

// Reads the keys from the actions themselves, so a key given through assignPedalKey appears the
// next time the list is made.
QList<std::pair<QString, QString>> TformTrelisso::shortcutList() const {
  QList<std::pair<QString, QString>> rijen;
  const auto toetsTekst = [](const QList<QKeySequence>& toetsen) {
    QStringList teksten;
    for (const QKeySequence& k : toetsen) teksten << k.toString(QKeySequence::NativeText);
    return teksten.join(QStringLiteral(", "));
  };
  // Every command with keys, as its menu shows it, so the list cannot go stale.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>() + findChildren<QMenu*>()) {
    for (QAction* actie : menu->actions()) {
      if (actie->shortcuts().isEmpty() || actie->isSeparator()) continue;
      const QString regel = zonderAmpersand(actie->text());
      const std::pair<QString, QString> rij{regel, toetsTekst(actie->shortcuts())};
      // The menu bar is itself a child of the window, so its menus are found by both searches. A
      // row with the same text and keys is added once.
      if (!rijen.contains(rij)) rijen << rij;
    }
  }
  // These work inside the memo and belong to no menu action, so the loop above cannot find them.
  rijen << std::pair{QStringLiteral("Play / stop (in the transcription)"),
                     toetsTekst({memoKeys()[0], memoKeys()[1]})}
        << std::pair{QStringLiteral("Search & Replace (in the transcription)"), toetsTekst({memoKeys()[2]})}
        << std::pair{QStringLiteral("Make a sentence (in the transcription)"), toetsTekst({memoKeys()[3]})}
        << std::pair{QStringLiteral("Play from a word (in the transcription)"), QStringLiteral("Ctrl+click")};
  return rijen;
}

void TformTrelisso::miShortcutsClick() {
  auto* venster = findChild<QDialog*>(QStringLiteral("formShortcuts"));
  // The window is built at the first call and found again by its object name later; closing merely
  // hides it. The rows are refilled at each call, because the keys may have changed.
  if (!venster) {
    venster = new QDialog(this);
    venster->setObjectName(QStringLiteral("formShortcuts"));
    venster->setWindowTitle(QStringLiteral("Keyboard shortcuts"));
    auto* kolom = new QVBoxLayout(venster);
    auto* tabel = new QTableWidget(0, 2, venster);
    tabel->setObjectName(QStringLiteral("sgShortcuts"));
    tabel->setHorizontalHeaderLabels({QStringLiteral("Command"), QStringLiteral("Keys")});
    tabel->verticalHeader()->setVisible(false);
    tabel->horizontalHeader()->setStretchLastSection(true);
    tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kolom->addWidget(tabel);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Close, venster);
    // The Close button has the reject role, so it is this signal that reports it.
    connect(knoppen, &QDialogButtonBox::rejected, venster, &QDialog::close);
    kolom->addWidget(knoppen);
    venster->resize(520, 480);
  }
  auto* tabel = venster->findChild<QTableWidget*>(QStringLiteral("sgShortcuts"));
  const auto rijen = shortcutList();
  tabel->setRowCount(int(rijen.size()));
  for (int i = 0; i < rijen.size(); ++i) {
    // The table owns its items, and setItem deletes the one that was in the cell before.
    tabel->setItem(i, 0, new QTableWidgetItem(rijen[i].first));
    tabel->setItem(i, 1, new QTableWidgetItem(rijen[i].second));
  }
  tabel->resizeColumnToContents(0);
  // Shown without blocking, so the list can stay open beside the work. raise() brings it forward
  // when it was already open behind another window.
  venster->show();
  venster->raise();
}

void TformTrelisso::buildPedalKeys() {
  gbPedalKeys = new QGroupBox(QStringLiteral("Keys of a foot pedal (or your own keys)"), tiSettings);
  gbPedalKeys->setObjectName(QStringLiteral("gbPedalKeys"));
  gbPedalKeys->setToolTip(QStringLiteral(
      "Click a field and press the pedal (or key) for that command; it works besides the usual keys"));
  auto* vorm = new QFormLayout(gbPedalKeys);
  for (const KeyCommand& c : keyCommands()) {
    auto* veld = new QKeySequenceEdit(gbPedalKeys);
    veld->setObjectName(QStringLiteral("edKey_") + QLatin1String(c.naam));
    veld->setClearButtonEnabled(true);
    veld->setToolTip(QStringLiteral("Press the key to assign"));
    // The stored key is filled in before the signals are connected, so that building the form does
    // not set off an assignment.
    veld->setKeySequence(
        QKeySequence(bewaard().value(QStringLiteral("shortcuts/") + QLatin1String(c.naam)).toString(),
                     QKeySequence::PortableText));
    vorm->addRow(zonderAmpersand(QLatin1String(c.tekst)), veld);
    // The lambdas run long after this loop, so they hold their own copy of the name.
    const QString naam = QLatin1String(c.naam);
    connect(veld, &QKeySequenceEdit::editingFinished, this, [this, naam, veld] {
      // One key per command: a pedal sends one.
      const QKeySequence k = veld->keySequence();
      // Of a series such as "F9, F10" F9 is kept. An empty sequence is passed on as it is, since
      // it has no first key to take.
      runCommand([this, naam, k] { assignPedalKey(naam, k.isEmpty() ? k : QKeySequence(k[0])); });
    });
    // Emptying the field removes the key at once. A sequence that is not empty is left to
    // editingFinished, so nothing is assigned while the user is still pressing keys.
    connect(veld, &QKeySequenceEdit::keySequenceChanged, this, [this, naam, veld](const QKeySequence& k) {
      if (k.isEmpty()) runCommand([this, naam] { assignPedalKey(naam, QKeySequence()); });
      (void)veld;
    });
  }
  vormSettings->addRow(gbPedalKeys);
}

// Gives a command its own key, or takes it away when toets is empty. A refused key changes neither
// the action nor the settings: the field goes back to the previous key and a message tells what
// the key is used for.
void TformTrelisso::assignPedalKey(const QString& naam, const QKeySequence& toets) {
  auto* actie = findChild<QAction*>(naam);
  auto* veld = findChild<QKeySequenceEdit*>(QStringLiteral("edKey_") + naam);
  if (!actie || !veld) return;
  // The result is used without comparing it with end(): the "edKey_" fields are made from this
  // same table, so a name whose field was found has a row in it.
  const auto regel = std::find_if(keyCommands().begin(), keyCommands().end(),
                                  [&](const KeyCommand& c) { return naam == QLatin1String(c.naam); });
  const QList<QKeySequence> gewoon = regel->toetsen;
  if (!toets.isEmpty()) {
    // A key already in use would do two things, or type into the memo: refuse it.
    QString bezet;
    if (memoKeys().contains(toets)) bezet = QStringLiteral("the transcription's own commands");
    // The command's own action is skipped, so confirming the key it already has is not refused.
    // Its usual keys are tested separately below, which refuses F6 for miReplayTurn.
    for (QAction* ander : findChildren<QAction*>())
      if (ander != actie && ander->shortcuts().contains(toets)) bezet = zonderAmpersand(ander->text());
    if (gewoon.contains(toets)) bezet = zonderAmpersand(actie->text());
    // Qt numbers the printable ASCII keys from space to tilde by their character code and puts F9
    // and other function keys far above them. A bare A is therefore refused, while F9 and Ctrl+K
    // pass this test.
    const bool typt = toets[0].keyboardModifiers() == Qt::NoModifier &&
                      !QKeySequence(toets).toString().isEmpty() && toets[0].key() >= Qt::Key_Space &&
                      toets[0].key() <= Qt::Key_AsciiTilde;
    if (typt) bezet = QStringLiteral("typing in the transcription");
    if (!bezet.isEmpty()) {
      // Without the blocker, restoring an empty field would emit keySequenceChanged and start
      // another assignment from within this one.
      const QSignalBlocker stil(veld);
      // With F6 in the table and F6, F9 on the action, the field returns to F9; with F6 alone it
      // becomes empty.
      veld->setKeySequence(actie->shortcuts().size() > gewoon.size() ? actie->shortcuts().constLast()
                                                                     : QKeySequence());
      dialogs.showError(
          this, QStringLiteral("Trelisso"),
          QStringLiteral("%1 is already used for %2.").arg(toets.toString(QKeySequence::NativeText), bezet));
      return;
    }
  }
  // Starts again from the table's keys, so a new key replaces the earlier one instead of joining
  // it: F6, F9 becomes F6, F10. Without a key F6 remains.
  actie->setShortcuts(toets.isEmpty() ? gewoon : gewoon + QList<QKeySequence>{toets});
  QSettings instellingen = bewaard();
  // An emptied key is removed from the store rather than saved as empty text. Saving uses
  // PortableText, the format in which buildShortcuts and buildPedalKeys read it back; NativeText
  // differs per platform and serves for display.
  if (toets.isEmpty())
    instellingen.remove(QStringLiteral("shortcuts/") + naam);
  else
    instellingen.setValue(QStringLiteral("shortcuts/") + naam, toets.toString(QKeySequence::PortableText));
}
