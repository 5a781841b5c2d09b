// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/settingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/trim.h"
#include "platform/credentialStore.h"
#include "platform/dialogs.h"
#include "platform/interfaceLanguage.h"
#include "velomar/controlHelpers.h"

// Shows the settings file and edits it, and keeps the token that a run will get. openAtStart()
// fills the controls from the file and then calls takeSettings(), which refreshes the known token
// and the folder for Open and Save; btSaveSettingsClick() goes the other way and ends with the
// same takeSettings(). Values that belong to other parts are gathered by the collectValues signal
// during the save.
SettingsPage::SettingsPage(IDialogs& dialogs, ICredentialStore& credentials, const QString& folder,
                           QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), credentials_(credentials), settings_(folder) {
  setObjectName(QStringLiteral("tiSettings"));
  build();
}

void SettingsPage::build() {
  auto* sv = new QVBoxLayout(this);
  laTitle = named(new QLabel(this), "laTitle");
  laAuthor = named(new QLabel(this), "laAuteur");
  meDescription = named(new QPlainTextEdit(this), "meDescription");
  btStartDir = named(new QPushButton(tr("Select the start directory"), this), "btStartDir");
  laStartDirectory = named(new QLabel(this), "laLeesDirectory");
  laTokenCaption = named(new QLabel(tr("Hugging Face token"), this), "Label12");
  edHFtoken = named(new QLineEdit(this), "edHFtoken");
  edHFtoken->setEchoMode(QLineEdit::Password);
  cbCloseComputer =
      named(new QCheckBox(tr("Shutdown this computer after Whisper"), this), "cbCloseComputer");
  spFontSize = named(new QSpinBox(this), "spFontgrootte");
  // The range keeps the size between 8 and 30 points, so the spin box cannot hand the script view
  // a value outside it.
  spFontSize->setRange(8, 30);
  btSaveSettings = named(new QPushButton(tr("Save settings"), this), "btSaveSettings");
  laSettingsStatus = named(new QLabel(this), "laSettingFilenaam");
  for (QLabel* l : {laTitle, laAuthor, laStartDirectory, laSettingsStatus}) l->setWordWrap(true);
  sv->addWidget(laTitle);
  sv->addWidget(laAuthor);
  sv->addWidget(new QLabel(tr("Description"), this));
  sv->addWidget(meDescription, 1);
  sv->addWidget(controlRow(this, {btStartDir, laStartDirectory}));
  sv->addWidget(controlRow(this, {laTokenCaption, edHFtoken}));
  sv->addWidget(cbCloseComputer);
  sv->addWidget(controlRow(this, {new QLabel(tr("Increase/Decrease fontsize"), this), spFontSize}));
  QComboBox* language = nullptr;
  sv->addWidget(controlRow(this, {new QLabel(tr("Language of the program"), this),
                                  languageRow(this, QStringLiteral("Velomar"), language)}));
  sv->addWidget(controlRow(this, {btSaveSettings, laSettingsStatus}));
  // languageRow hands the combo box back through its last argument, so this connection has to
  // follow it. The lambda copies the pointer, which stays valid as the box lives on this page.
  connect(language, &QComboBox::currentIndexChanged, this,
          [language] { chooseLanguage(QStringLiteral("Velomar"), language->currentData().toString()); });

  connect(spFontSize, &QSpinBox::valueChanged, this, &SettingsPage::fontSizeChanged);
  connect(btStartDir, &QPushButton::clicked, this, &SettingsPage::btStartDirClick);
  connect(btSaveSettings, &QPushButton::clicked, this, &SettingsPage::btSaveSettingsClick);
}

// The order matters: the file is opened first, then shown, then taken over. The token field is set
// last because showSettings() knows just the file's token, while takeSettings() may have found one
// in the credential store.
void SettingsPage::openAtStart() {
  laSettingsStatus->setText(settings_.openSettingsAtStart());
  showSettings();
  takeSettings();
  cbCloseComputer->setChecked(false);
  spFontSize->setValue(12);
  // setValue stays silent when the box already holds 12, so the size is also sent explicitly;
  // receiving it twice changes nothing.
  emit fontSizeChanged(12);
  edHFtoken->setText(knownToken_);
}

void SettingsPage::showSettings() {
  const SettingsNode w = settings_.root();
  meDescription->setPlainText(w.description());
  laTitle->setText(tr("Title: %1").arg(w.title()));
  laAuthor->setText(tr("Author: %1").arg(w.author()));
  laStartDirectory->setText(w.startDirectory());
  // A token found in the file; the credential store is asked once, by takeSettings.
  edHFtoken->setText(w.token());
}

// Picks the token in order of preference: the file's, then the store's. A store that answers "not
// found" gives an empty token, whereas any other failure keeps the one already known, so a run
// does not lose a typed token because the store is out of reach.
QString SettingsPage::tokenForTakeOver(const QString& fileToken) const {
  if (!fileToken.isEmpty()) return fileToken;
  const CredentialResult r = credentials_.read(QLatin1String(kTokenKey));
  if (r.status == CredentialResult::Ok) return r.value;
  if (r.status == CredentialResult::NotFound) return {};
  return knownToken_;  // no store here: what this run already knows stays
}

void SettingsPage::takeSettings() {
  settings_.takeOver();
  knownToken_ = tokenForTakeOver(settings_.root().token());
  openFolder_ = settings_.startDirectory();
}

bool SettingsPage::shutdown() const {
  return cbCloseComputer->isChecked();
}

// The field wins over the known token. Blanks are trimmed first, so a field holding just spaces
// counts as empty and the known token is used.
QString SettingsPage::tokenForRun() const {
  const QString typed = trimText(edHFtoken->text());
  return typed.isEmpty() ? trimText(knownToken_) : typed;
}

void SettingsPage::enableToken(bool on) {
  laTokenCaption->setEnabled(on);
  edHFtoken->setEnabled(on);
}

// The nodes of a cluster are not the user's to shut down.
void SettingsPage::allowShutdown(bool allowed) {
  cbCloseComputer->setEnabled(allowed);
}

void SettingsPage::btStartDirClick() {
  QString dir =
      dialogs_.chooseFolder(this, tr("Select the start-directory"), settings_.startDirectory());
  if (dir.isEmpty()) return;
  dir = QDir::toNativeSeparators(dir);
  // The stored folder ends in a separator: "/home/audio" becomes "/home/audio/", while a root such
  // as "C:\" already has one and is left alone. Both kinds of slash are accepted as an ending.
  if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QDir::separator();
  // openFolder_ does not change here; Open and Save go on using the old folder until
  // takeSettings() runs on Save settings.
  settings_.setStartDirectory(dir);
  laStartDirectory->setText(dir);
}

void SettingsPage::btSaveSettingsClick() {
  SettingsValues v;
  v.description = meDescription->toPlainText();
  v.startDirectory = laStartDirectory->text();
  v.fontSize = spFontSize->value();
  v.shutdown = cbCloseComputer->isChecked();
  // The receivers write straight into v through the reference. This relies on direct connections,
  // which run before emit returns, so v is complete when it is saved below.
  emit collectValues(v);

  const QString token = edHFtoken->text();
  if (token.isEmpty()) {
    // Nothing secret to keep; a store that cannot be reached holds nothing to remove.
    credentials_.remove(QLatin1String(kTokenKey));
  } else {
    const CredentialResult r = credentials_.write(QLatin1String(kTokenKey), token);
    if (!r.ok()) {
      v.tokenStoreError = r.error;
      // Has to be set before takeSettings() below, which falls back on this value when the store
      // cannot be read either.
      knownToken_ = token;
    }
  }
  const QString status = settings_.saveSettings(v);
  takeSettings();
  laSettingsStatus->setText(status);
}
