// SPDX-License-Identifier: GPL-3.0-or-later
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

// Builds the form for one speaker and moves its values in and out as a Fields struct. The caller
// calls setFields before showing the dialog and fields after OK; both work directly on the
// widgets, so there is no separate copy to keep in step. The default tick is not part of Fields
// and travels through takeDefaultTick.
SpeakerDialog::SpeakerDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("formSpeakers"));
  setWindowTitle(tr("Speakers"));
  auto* kolom = new QVBoxLayout(this);

  gbSpeaker = new QGroupBox(tr("Speaker"), this);
  gbSpeaker->setObjectName(QStringLiteral("gbSpeaker"));
  auto* vorm = new QFormLayout(gbSpeaker);
  edSpkID = new QLineEdit(gbSpeaker);
  edSpkID->setObjectName(QStringLiteral("edSpkID"));
  cbSpkGender = new QComboBox(gbSpeaker);
  cbSpkGender->setObjectName(QStringLiteral("cbSpkGender"));
  // The file keeps the English word; the list shows it translated.
  cbSpkGender->addItem(tr("Male"), QStringLiteral("Male"));
  // The second argument is the item's data, which fields() and setFields() use; the translated
  // label plays no part there.
  cbSpkGender->addItem(tr("Female"), QStringLiteral("Female"));
  cbSpkGender->addItem(tr("Other"), QStringLiteral("Other"));
  auto* idRij = new QHBoxLayout;
  idRij->addWidget(edSpkID, 1);
  idRij->addWidget(cbSpkGender);
  edSpkName = new QLineEdit(gbSpeaker);
  edSpkName->setObjectName(QStringLiteral("edSpkName"));
  edSpkRole = new QLineEdit(gbSpeaker);
  edSpkRole->setObjectName(QStringLiteral("edSpkRole"));
  // Examples, not values: nothing to delete before typing.
  edSpkName->setPlaceholderText(tr("First name and Family name"));
  edSpkRole->setPlaceholderText(tr("Interview..."));
  meSpkDescription = new QPlainTextEdit(gbSpeaker);
  meSpkDescription->setObjectName(QStringLiteral("meSpkDescription"));
  cbDefaultSpeaker = new QCheckBox(tr("is the Default Speaker"), gbSpeaker);
  cbDefaultSpeaker->setObjectName(QStringLiteral("cbDefaultSpeaker"));
  vorm->addRow(tr("ID"), idRij);
  vorm->addRow(tr("Name"), edSpkName);
  vorm->addRow(tr("Role"), edSpkRole);
  vorm->addRow(tr("Description"), meSpkDescription);
  vorm->addRow(cbDefaultSpeaker);
  kolom->addWidget(gbSpeaker);

  // Both buttons exist only after this call, which sets the two pointers for the connects below.
  makeButtonRow(this, kolom, btOK, tr("OK"), "btOK", btCancel);
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

SpeakerDialog::Fields SpeakerDialog::fields() const {
  // The order must match the declaration order in Fields: all five are QString, so two swapped
  // values would still compile.
  return {trimText(edSpkID->text()), cbSpkGender->currentData().toString(), trimText(edSpkName->text()),
          trimText(edSpkRole->text()), trimText(meSpkDescription->toPlainText())};
}

void SpeakerDialog::setFields(const Fields& fields) {
  edSpkID->setText(fields.id);
  const int i = cbSpkGender->findData(fields.gender, Qt::UserRole, Qt::MatchFixedString);  // fixed string: case ignored
  // "female" finds index 1 despite its letter case; "unknown" finds nothing, gives -1 and so
  // selects "Other" at index 2.
  cbSpkGender->setCurrentIndex(i >= 0 ? i : cbSpkGender->findData(QStringLiteral("Other")));
  edSpkName->setText(fields.name);
  edSpkRole->setText(fields.role);
  meSpkDescription->setPlainText(fields.description);
}

// Reads and clears in one go: a second call returns false until the user ticks the box again, so
// call it once per use and keep the answer.
bool SpeakerDialog::takeDefaultTick() {
  const bool ticked = cbDefaultSpeaker->isChecked();
  cbDefaultSpeaker->setChecked(false);
  return ticked;
}
