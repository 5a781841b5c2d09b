// SPDX-License-Identifier: GPL-3.0-or-later
// Velomar's settings file: any bytes as velomarsetting.xml at start-up, then "Save
// settings". A file that cannot be used stays as it was; a saved file reads back with
// the values saved and never holds the token.
#include <QDir>

#include "common/errors.h"
#include "fuzzSupport.h"
#include "generator/settingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString map = fuzz::map() + QStringLiteral("/instellingen");
  QDir().mkpath(map);
  const QString path = fuzz::schrijf(QStringLiteral("instellingen/velomarsetting.xml"), data, size);
  const QByteArray input = fuzz::lees(path);

  SettingsFile s(map);
  const QString status = s.openSettingsAtStart();
  s.takeOver();
  const SettingsNode w = s.root();
  (void)w.fontSize();
  (void)SettingsNode::isTrue(w.cuda());
  if (!status.startsWith(QLatin1String("Settings are read from: "))) {
    if (fuzz::lees(path) != input) fuzz::fout("an unusable settings file was changed at start", status);
    return 0;
  }

  SettingsValues v;
  // The description box gives lines separated by LF; the file's own text goes in too.
  v.description = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, 200)))
                      .remove(QLatin1Char('\r'))
                      .remove(QChar(0));
  v.startDirectory = s.startDirectory();
  v.language = w.language();
  v.model = QStringLiteral("Large-v2");
  v.fontSize = 12;
  v.cuda = true;
  const QString saved = s.saveSettings(v);
  if (!saved.startsWith(QLatin1String("Settings are stored in: ")))
    fuzz::fout("settings that were read cannot be saved", saved);
  try {
    const auto doc = readSettings(s.filePath());
    const SettingsNode reread(doc->document_element());
    if (!reread.token().isEmpty()) fuzz::fout("the saved file holds a token");
    if (reread.description() != v.description)
      fuzz::fout("the description changed on its way through the file",
                 QString::fromLatin1(v.description.toUtf8().toHex()) + QStringLiteral(" became ") +
                     QString::fromLatin1(reread.description().toUtf8().toHex()));
    if (reread.fontSize() != 12 || !SettingsNode::isTrue(reread.cuda()))
      fuzz::fout("saved values read back otherwise");
  } catch (const TrelissoError& e) {
    fuzz::fout("a saved settings file does not read back", e.message());
  }
  return 0;
}
