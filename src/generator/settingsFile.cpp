// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/settingsFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include <string_view>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "common/utf8Check.h"
#include "common/xmlChecks.h"
#include "common/xmlDeclaration.h"

namespace {
// Keeps the program's settings as one XML document in memory, backed by a file in the settings
// folder. openSettingsAtStart fills the document from the file or from defaults; saveSettings puts
// the window's values into it and writes it back. Both work through SettingsNode handles on the
// root, so even const methods here change the tree. File content comes in through parse, which
// checks it, and leaves through serialise and writeFile. The helpers report failure by throwing,
// and the two SettingsFile methods turn a TrelissoError into the status text they return.
const QString kDefaultTitle = QStringLiteral("Velomar-file");
const QString kDefaultAuthor = QStringLiteral("Zolvaar");
const QString kDefaultDescription = QStringLiteral("Program to transcribe AV-files with Whisper or WhisperX");
// The declaration and comments are parsed as nodes so that they survive a read followed by a save.
// With parse_ws_pcdata_single, white space counts as text only where it is the sole content of an
// element: a value of blanks is kept, while the indentation between elements is dropped and does
// not pile up on each rewrite.
const unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_ws_pcdata_single;

// pugixml may hand over its output in several pieces, so write appends to bytes rather than
// replacing them.
struct ByteWriter : pugi::xml_writer {
  QByteArray bytes;
  void write(const void* data, size_t size) override {
    bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
  }
};

// Other methods join folder and file name by plain concatenation, so the delimiter must be there.
// It is added only when missing: "/" stays "/", and "/home/u" becomes "/home/u/".
QString withDelimiter(QString folder) {
  folder = QDir::toNativeSeparators(folder);
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  return folder;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
  return f.readAll();
}

// saveAtomically reports failure as text and success as an empty string; this turns the text into
// an exception, so that callers have one path for every error.
void writeFile(const QString& path, const QByteArray& bytes) {
  const QString why = saveAtomically(path, bytes);
  if (!why.isEmpty()) throw FileError(QStringLiteral("cannot write %1: %2").arg(path, why));
}

// Without indent, nothing is added between elements; with it, each level is set in by two blanks.
// The bytes are UTF-8 in both cases.
QByteArray serialise(const pugi::xml_document& doc, bool indent) {
  ByteWriter w;
  doc.save(w, "  ", indent ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8);
  return w.bytes;
}

// Loads the bytes and refuses, in this order, malformed XML, bytes that are not UTF-8, nesting
// that is too deep and references to characters that do not exist. The path serves only for the
// error messages.
std::unique_ptr<pugi::xml_document> parse(const QString& path, const QByteArray& bytes) {
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result r = doc->load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions);
  // Turns a byte offset into a position counted from 1. For the bytes of "<a>", a line feed and
  // "<b" with offset 6, one line feed precedes it, so the line is 2, and the column is 6 - (3 + 1)
  // + 1 = 3. On the first line lastIndexOf gives -1, which makes the same sum work. Columns count
  // bytes, so a letter of two bytes takes two.
  const auto place = [&](ptrdiff_t offset) {
    const QByteArray before = bytes.left(qsizetype(offset));
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = before.size() - (before.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
  };
  if (!r) {
    throw FormatError(QStringLiteral("%1 is not well-formed XML (%2: %3)")
                          .arg(path, place(ptrdiff_t(r.offset)), QString::fromUtf8(r.description())));
  }
  // Bytes that are not UTF-8 would come back from the next save as replacement characters.
  const QString notUtf8 = r.encoding == pugi::encoding_utf8 ? placeOutsideUtf8(bytes) : QString();
  // Text that pugixml recognised as another encoding was converted while loading; notUtf8 then
  // stays empty and this check does not apply.
  if (!notUtf8.isEmpty()) throw FormatError(QStringLiteral("%1 is not UTF-8 text (%2)").arg(path, notUtf8));
  const XmlTreeFaults faults = findTreeFaults(doc->document_element(), 32, mayHoldCharacterReference(bytes));
  if (faults.tooDeep)
    throw FormatError(QStringLiteral("%1 nests elements more than 32 levels deep (%2)")
                          .arg(path, place(faults.tooDeep.offset_debug())));
  if (faults.invalidText)
    throw FormatError(QStringLiteral("%1 refers to a character that does not exist (%2)")
                          .arg(path, place(faults.invalidText.offset_debug())));
  // The text is held and written as UTF-8; the next read must not take it for another
  // encoding named in the declaration.
  declareUtf8(*doc);
  return doc;
}

// Short date, a blank and the long time, in the user's locale.
QString localNow() {
  const QLocale l;
  const QDateTime now = QDateTime::currentDateTime();
  return l.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         l.toString(now.time(), QLocale::LongFormat);
}
}  // namespace

QString defaultSettingsFolder() {
  return withDelimiter(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

std::unique_ptr<pugi::xml_document> readSettings(const QString& path) {
  auto doc = parse(path, readFile(path));
  const pugi::xml_node root = doc->document_element();
  // string_view compares the characters; comparing the bare pointers from name() would not.
  if (std::string_view(root.name()) != "waarden")
    throw FormatError(QStringLiteral("%1 has the root element \"%2\", not \"waarden\"")
                          .arg(path, QString::fromUtf8(root.name())));
  return doc;
}

std::unique_ptr<pugi::xml_document> createSettings() {
  auto doc = std::make_unique<pugi::xml_document>();
  // The declaration is appended first because XML allows it only at the very start of the
  // document.
  doc->append_child(pugi::node_declaration).append_attribute("version").set_value("1.0");
  doc->append_child("waarden");
  return doc;
}

// Reads the file back from disk, so what parse refuses throws before anything is written. It does
// not check the name of the root.
void formatSettingsFile(const QString& path) {
  writeFile(path, serialise(*parse(path, readFile(path)), true));
}

// doc_ gets an empty document at once, so root() has an element to point at even before
// openSettingsAtStart runs.
SettingsFile::SettingsFile(const QString& folder)
    : folder_(folder.isEmpty() ? defaultSettingsFolder() : withDelimiter(folder)), doc_(createSettings()) {}

QString SettingsFile::fileName() {
  return QStringLiteral("velomarsetting.xml");
}

// Copies title_, author_, description_ and folder_ into the document, so these must be set
// beforehand. Values not listed here, such as model and font size, are left for readAllValues to
// add empty.
void SettingsFile::fillDefaults(const QString& now) const {
  const SettingsNode w = root();
  w.setTitle(title_);
  w.setChangedAt(now);
  w.setAuthor(author_);
  w.setDescription(description_);
  w.setStartDirectory(folder_);
  w.setToken(QString());
  w.setLanguage(QString());
}

// Reads every value in the order of the file, so that those missing are added in that
// order and the next save writes a complete file.
void SettingsFile::readAllValues() const {
  const SettingsNode w = root();
  (void)w.changedAt();
  // A braced list is evaluated from left to right, which is what fixes the order in which missing
  // elements are added. The font size becomes text only to fit into the list.
  for (const QString& v :
       {w.title(), w.author(), w.description(), w.startDirectory(), w.token(), w.language(), w.model(), w.fp(),
        QString::number(w.fontSize()), w.cuda(), w.transcribe(), w.diarization(), w.shutdown()})
    (void)v;
}

QString SettingsFile::openSettingsAtStart() {
  // These four are set before the file is looked at because fillDefaults reads the first three.
  // After a successful read they still hold the defaults until takeOver copies the document's
  // values.
  title_ = kDefaultTitle;
  author_ = kDefaultAuthor;
  description_ = kDefaultDescription;
  startDirectory_ = folder_;
  const QString path = filePath();

  if (QFileInfo::exists(path)) {
    try {
      doc_ = readSettings(path);
      readAllValues();
      return QCoreApplication::translate("SettingsFile", "Settings are read from: %1").arg(path);
    } catch (const TrelissoError& e) {
      // Run on defaults in memory; only "Save settings" may replace the damaged file.
      fileUnreadable_ = true;
      // Drops whatever was loaded and starts from an empty document, so that no values of the
      // refused file mix with the defaults.
      doc_ = createSettings();
      fillDefaults(localNow());
      readAllValues();
      return QCoreApplication::translate("SettingsFile", "Settings not usable, default values are used until Save settings: %1")
          .arg(e.message());
    }
  }

  doc_ = createSettings();
  fillDefaults(localNow());
  QString status = QCoreApplication::translate("SettingsFile", "Settings are set to default values");
  try {
    // A folder or file that cannot be made does not stop the start: the defaults are already in
    // memory and only the status text changes.
    if (!QDir().mkpath(folder_))
      throw FileError(QStringLiteral("cannot create the folder %1").arg(folder_));
    writeFile(path, serialise(*doc_, false));
  } catch (const TrelissoError& e) {
    status = QCoreApplication::translate("SettingsFile", "Settings are set to default values (not written: %1)").arg(e.message());
  }
  // Runs after the write, so the empty elements it adds reach the file with the next save.
  readAllValues();
  return status;
}

QString SettingsFile::saveSettings(const SettingsValues& v) {
  const SettingsNode w = root();
  w.setTitle(QStringLiteral("Velomar"));
  w.setAuthor(kDefaultAuthor);
  w.setDescription(v.description);
  w.setStartDirectory(v.startDirectory);
  // Once the credential store holds the token, any copy in the document is emptied. After a store
  // error the element is not touched.
  if (v.tokenStoreError.isEmpty()) w.setToken(QString());
  w.setLanguage(v.language);
  w.setModel(v.model);
  w.setFp(v.fp);
  w.setFontSize(v.fontSize);
  w.setCuda(SettingsNode::boolText(v.cuda));
  // The file records transcribing while the window offers translating, hence the negation:
  // translate == true is stored as "false".
  w.setTranscribe(SettingsNode::boolText(!v.translate));
  w.setDiarization(SettingsNode::boolText(v.diarization));
  w.setShutdown(SettingsNode::boolText(v.shutdown));
  w.setScriptType(scriptTypeName(v.scriptType));
  // Zero means "not given" and is stored as empty text, so 0 gives "" and 4 gives "4".
  const auto count = [](int n) { return n > 0 ? QString::number(n) : QString(); };
  w.setOutputFormat(v.outputFormat);
  w.setMinSpeakers(count(v.minSpeakers));
  w.setMaxSpeakers(count(v.maxSpeakers));
  w.setBatchSize(count(v.batchSize));
  w.setSlurmPartition(v.slurm.partition);
  w.setSlurmTime(v.slurm.time);
  w.setSlurmMemory(v.slurm.memory);
  w.setSlurmCpus(count(v.slurm.cpus));
  w.setSlurmAccount(v.slurm.account);
  w.setSlurmParallel(count(v.slurm.parallel));
  w.setSlurmQos(v.slurm.qos);
  w.setSlurmConstraint(v.slurm.constraint);
  w.setSlurmGpuType(v.slurm.gpuType);
  w.setSlurmMailType(v.slurm.mailType);
  w.setSlurmMailUser(v.slurm.mailUser);
  w.setSlurmSetup(v.slurm.setup);
  w.setEngine(v.engine);
  w.setModelDir(v.modelDir);

  const QString path = filePath();
  QString status;
  try {
    QDir().mkpath(folder_);
    // The file that could not be read may still hold what the user wants back.
    QString keptAside;
    // The copy has to succeed before the file is overwritten. If it fails, the exception skips the
    // write, and fileUnreadable_ stays set so that the next save tries again.
    if (fileUnreadable_ && QFileInfo::exists(path)) {
      keptAside = path + QStringLiteral(".damaged");
      const QString why = copyAtomically(path, keptAside);
      if (!why.isEmpty())
        throw FileError(QStringLiteral("cannot keep %1 as %2: %3").arg(path, keptAside, why));
    }
    writeFile(path, serialise(*doc_, false));
    // Parses the file just written and lays it out with indentation, so a save also reads its own
    // output back.
    formatSettingsFile(path);
    fileUnreadable_ = false;
    status = keptAside.isEmpty()
                 ? QCoreApplication::translate("SettingsFile", "Settings are stored in: %1").arg(path)
                 : QCoreApplication::translate("SettingsFile", "Settings are stored in: %1; the unreadable file is kept as %2").arg(path, keptAside);
  } catch (const TrelissoError& e) {
    status = QCoreApplication::translate("SettingsFile", "Settings are not stored: %1").arg(e.message());
  }
  // Wraps the status of either outcome, stored or not stored, so that the user sees both results
  // in one text.
  if (!v.tokenStoreError.isEmpty())
    status = QCoreApplication::translate("SettingsFile", "%1; the token could not be stored in the credential store (%2), it is kept for "
                                       "this run only")
                 .arg(status, v.tokenStoreError);
  return status;
}

// Replaces all four texts, including a start directory chosen through setStartDirectory since the
// last call. An element the document lacks is added and yields empty text.
void SettingsFile::takeOver() {
  const SettingsNode w = root();
  title_ = w.title();
  author_ = w.author();
  description_ = w.description();
  startDirectory_ = w.startDirectory();
}
