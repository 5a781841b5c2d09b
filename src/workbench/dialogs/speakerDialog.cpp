/*
 * Builds the form for one speaker and moves its contents in and out as one record. setFields()
 * fills the widgets before the dialog is shown, and fields() reads them back after OK. The default
 * tick is part of neither: takeDefaultTick() handles it apart. Closing does not empty the widgets,
 * so their contents can still be read afterwards.
 */
#include "workbench/dialogs/speakerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "transcript/textHelpers.h"
#include "workbench/dialogs/dialogButtons.h"

SpeakerDialog::SpeakerDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("formSpeakers"));
  setWindowTitle(QStringLiteral("Speakers"));
  auto* kolom = new QVBoxLayout(this);

  gbSpeaker = new QGroupBox(QStringLiteral("Speaker"), this);
  gbSpeaker->setObjectName(QStringLiteral("gbSpeaker"));
  auto* vorm = new QFormLayout(gbSpeaker);
  edSpkID = new QLineEdit(gbSpeaker);
  edSpkID->setObjectName(QStringLiteral("edSpkID"));
  cbSpkGender = new QComboBox(gbSpeaker);
  cbSpkGender->setObjectName(QStringLiteral("cbSpkGender"));
  // setFields() looks genders up by these texts and falls back on "Other", so that entry has to
  // stay in the list.
  cbSpkGender->addItems({QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Other")});
  auto* idRij = new QHBoxLayout;
  idRij->addWidget(edSpkID, 1);
  idRij->addWidget(cbSpkGender);
  edSpkName = new QLineEdit(gbSpeaker);
  edSpkName->setObjectName(QStringLiteral("edSpkName"));
  edSpkRole = new QLineEdit(gbSpeaker);
  edSpkRole->setObjectName(QStringLiteral("edSpkRole"));
  // Examples, not values: nothing to delete before typing.
  edSpkName->setPlaceholderText(QStringLiteral("First name and Family name"));
  edSpkRole->setPlaceholderText(QStringLiteral("Interview..."));
  meSpkDescription = new QPlainTextEdit(gbSpeaker);
  meSpkDescription->setObjectName(QStringLiteral("meSpkDescription"));
  cbDefaultSpeaker = new QCheckBox(QStringLiteral("is the Default Speaker"), gbSpeaker);
  cbDefaultSpeaker->setObjectName(QStringLiteral("cbDefaultSpeaker"));
  vorm->addRow(QStringLiteral("ID"), idRij);
  vorm->addRow(QStringLiteral("Name"), edSpkName);
  vorm->addRow(QStringLiteral("Role"), edSpkRole);
  vorm->addRow(QStringLiteral("Description"), meSpkDescription);
  vorm->addRow(cbDefaultSpeaker);
  kolom->addWidget(gbSpeaker);

  // Creates both buttons and hands them back through btOK and btCancel, which is why the
  // connections come after it.
  makeButtonRow(this, kolom, btOK, QStringLiteral("OK"), "btOK", btCancel);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The values are matched to Fields by position, so their order must follow the struct: ID, gender,
// name, role, description.
SpeakerDialog::Fields SpeakerDialog::fields() const {
  return {trimText(edSpkID->text()), cbSpkGender->currentText(), trimText(edSpkName->text()),
          trimText(edSpkRole->text()), trimText(meSpkDescription->toPlainText())};
}

void SpeakerDialog::setFields(const Fields& fields) {
  edSpkID->setText(fields.id);
  const int i = cbSpkGender->findText(fields.gender, Qt::MatchFixedString);  // fixed string: case ignored
  // A text not in the list gives index -1: "female" finds "Female", while an empty gender ends up
  // at "Other".
  cbSpkGender->setCurrentIndex(i >= 0 ? i : cbSpkGender->findText(QStringLiteral("Other")));
  edSpkName->setText(fields.name);
  edSpkRole->setText(fields.role);
  meSpkDescription->setPlainText(fields.description);
}

// Reads the tick before clearing it, so a second call returns false unless the user ticks the box
// again.
bool SpeakerDialog::takeDefaultTick() {
  const bool ticked = cbDefaultSpeaker->isChecked();
  cbDefaultSpeaker->setChecked(false);
  return ticked;
}
