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
  const QString pad = fuzz::schrijf(QStringLiteral("instellingen/velomarsetting.xml"), data, size);
  const QByteArray invoer = fuzz::lees(pad);

  TVelomarSetting s(map);
  const QString status = s.openSettingsAtStart();
  s.takeOver();
  const TXMLWaardenType w = s.waarden();
  (void)w.fontgr();
  (void)TXMLWaardenType::isTrue(w.cuda());
  if (!status.startsWith(QLatin1String("Settings are read from: "))) {
    if (fuzz::lees(pad) != invoer) fuzz::fout("an unusable settings file was changed at start", status);
    return 0;
  }

  SettingsValues v;
  // The description box gives lines separated by LF; the file's own text goes in too.
  v.description = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, 200)))
                      .remove(QLatin1Char('\r'))
                      .remove(QChar(0));
  v.startDirectory = s.startDirectory;
  v.language = w.taal();
  v.model = QStringLiteral("Large-v2");
  v.fontSize = 12;
  v.cuda = true;
  const QString opgeslagen = s.saveSettings(v);
  if (!opgeslagen.startsWith(QLatin1String("Settings are stored in: ")))
    fuzz::fout("settings that were read cannot be saved", opgeslagen);
  try {
    const auto doc = readSettings(s.filePath());
    const TXMLWaardenType terug(doc->document_element());
    if (!terug.hftoken().isEmpty()) fuzz::fout("the saved file holds a token");
    if (terug.beschrijving() != v.description)
      fuzz::fout("the description changed on its way through the file",
                 QString::fromLatin1(v.description.toUtf8().toHex()) + QStringLiteral(" became ") +
                     QString::fromLatin1(terug.beschrijving().toUtf8().toHex()));
    if (terug.fontgr() != 12 || !TXMLWaardenType::isTrue(terug.cuda()))
      fuzz::fout("saved values read back otherwise");
  } catch (const TrelissoError& e) {
    fuzz::fout("a saved settings file does not read back", e.message());
  }
  return 0;
}
