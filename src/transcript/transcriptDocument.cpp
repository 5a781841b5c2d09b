#include "transcript/transcriptDocument.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/errors.h"
#include "transcript/timeCode.h"

namespace {
// Decimal text as recognizers write it, read from its bytes; anything else takes the
// road of textToDouble, with its error.
double getalUit(QByteArrayView b) {
  double v = 0;
  const char* const eind = b.data() + b.size();
  const auto r = std::from_chars(b.data(), eind, v);
  if (!b.isEmpty() && r.ec == std::errc() && r.ptr == eind && std::isfinite(v)) return v;
  return textToDouble(QString::fromUtf8(b));
}

// Decimal text with at most `cijfers` digits after the point, times 10^cijfers: exactly
// what rounding the double times 10^cijfers gives, without converting to a double. Most
// recognizer times look like this; anything else (a sign, an exponent, more digits)
// takes the general way.
std::optional<qint64> vasteKomma(QByteArrayView b, int cijfers) {
  const char* p = b.data();
  const char* const eind = p + b.size();
  qint64 v = 0;
  int heel = 0;
  for (; p < eind && *p >= '0' && *p <= '9'; ++p, ++heel) v = v * 10 + (*p - '0');
  if (heel == 0 || heel > 9) return std::nullopt;
  int na = 0;
  if (p < eind && *p == '.') {
    for (++p; p < eind && *p >= '0' && *p <= '9' && na < cijfers; ++p, ++na) v = v * 10 + (*p - '0');
    if (na == 0) return std::nullopt;
  }
  if (p != eind) return std::nullopt;
  for (; na < cijfers; ++na) v *= 10;
  return v;
}

qint64 geschaald(QByteArrayView b, int cijfers) {
  if (const auto v = vasteKomma(b, cijfers)) return *v;
  return rondAf(getalUit(b) * (cijfers == 3 ? 1000.0 : 100.0));
}

qsizetype laatsteScheiding(const QString& pad) {
  return std::max(pad.lastIndexOf(QLatin1Char('/')), pad.lastIndexOf(QLatin1Char('\\')));
}
}  // namespace

QString folderPart(const QString& pad) {
  return pad.left(laatsteScheiding(pad) + 1);
}
QString fileNamePart(const QString& pad) {
  return pad.mid(laatsteScheiding(pad) + 1);
}

QString wavNameFor(const QString& xmlNaam) {
  const qsizetype punt = xmlNaam.lastIndexOf(QLatin1Char('.'));
  const bool heeftExtensie = punt > laatsteScheiding(xmlNaam);
  return (heeftExtensie ? xmlNaam.left(punt) : xmlNaam) + QStringLiteral(".wav");
}

TCXMLfile::TCXMLfile() = default;
TCXMLfile::~TCXMLfile() = default;

void TCXMLfile::zetHandles() {
  woordXml_.clear();  // words of the document that is put aside
  woordTurn_ = {};
  woordLijst_ = {};
  deSprekers = deConversatie.speakers();
  deAVfile = deConversatie.audioFile();
  deDialoog = deConversatie.dialogue();
}

void TCXMLfile::maakCXMLfile(const QString& fn) {
  if (!fn.isEmpty()) cxmlFilenaam = fn;
  deConversatie = nieuweConversatie();
  // A new document has its three parts, in the order every file keeps them.
  ensureFormatMembers(deConversatie);
  zetHandles();
  deDialoog.setLanguage(QStringLiteral("nl"));
  aantalSprekers = deSprekers.count();
  aantalTurns = deDialoog.count();
  turnNum = -1;
  const QString media = wavNameFor(cxmlFilenaam);
  deAVfile.setFilename(fileNamePart(media));
  deAVfile.setUri(folderPart(media));
  deAVfile.setSampleSize(16);
  deAVfile.setSampleRate(16000);
  deAVfile.setDuration(0);
}

void TCXMLfile::leesCXMLfile(const QString& fn) {
  const QString naam = fn.isEmpty() ? cxmlFilenaam : fn;
  if (QFileInfo::exists(naam)) {
    // Parse first: a damaged file leaves the name and the open document as they were,
    // so the next save cannot write the old document over it.
    IXMLConversation nieuw = laadConversatie(naam);
    deConversatie = nieuw;
    zetHandles();
    aantalSprekers = deSprekers.count();
    aantalTurns = deDialoog.count();
  }
  cxmlFilenaam = naam;
  if (aantalTurns <= 0) {
    turnNum = -1;
    deTurn = IXMLTurn();
  } else {
    turnNum = 0;
    deTurn = deDialoog.turn(0);
  }
}

void TCXMLfile::schrijfCXMLfile(const QString& fn) {
  if (fn.isEmpty()) return;
  schrijfWoordenWeg();
  ensureFormatMembers(deConversatie);
  // Write first: a failed save keeps the name the document had.
  saveConversation(deConversatie, fn);
  cxmlFilenaam = fn;
  aantalTurns = deDialoog.count();
}

void TCXMLfile::maakTurn() {
  schrijfWoordenWeg();
  woordTurn_ = {};
  deTurn = deDialoog.add();
  const int n = deDialoog.count();
  char id[16];
  std::snprintf(id, sizeof id, "%04d", n);
  // A new turn has no members yet: append them directly, in the order the file keeps.
  pugi::xml_node t = deTurn.node();
  t.append_attribute("id") = id;
  t.append_attribute("sequenceNr") = n;
  t.append_attribute("startTime") = 0;
  t.append_attribute("endTime") = 0;
  t.append_attribute("speakerId") = "";
  for (const char* deel : {"recognition", "transcription"}) {
    pugi::xml_node kind = t.append_child(deel);
    kind.append_attribute("id") = id;
    kind.append_child("utterance");
  }
  turnNum = n - 1;
}

namespace {
void getal(std::string& uit, qint32 v) {
  char b[16];
  const auto r = std::to_chars(b, b + sizeof b, v);
  uit.append(b, size_t(r.ptr - b));
}

template <size_t N>
void plak(std::string& uit, const char (&tekst)[N]) {
  uit.append(tekst, N - 1);
}
}  // namespace

TCXMLfile::WordTimes TCXMLfile::voegWoordToe(QByteArrayView woord, QByteArrayView start, QByteArrayView duur,
                                             QByteArrayView zekerheid) {
  if (!woordTurn_ || deTurn.node() != woordTurn_) {
    schrijfWoordenWeg();
    woordLijst_ = deTurn.recognition().word();
    woordAantal_ = woordLijst_.count();
    woordTurn_ = deTurn.node();
  }
  const qint64 s = geschaald(start, 3);
  const qint64 d = geschaald(duur, 3);
  const qint64 p = geschaald(zekerheid, 2);
  const WordTimes tijden{msTo32(s), msTo32(s + d)};
  const qint32 prob = msTo32(p);
  // The turn's words are written as markup and parsed into the document in one go when
  // the turn is done: a million words made node by node and attribute by attribute cost
  // more than the parse of their text.
  plak(woordXml_, "<word nr=\"");
  getal(woordXml_, ++woordAantal_);
  plak(woordXml_, "\" startMs=\"");
  getal(woordXml_, tijden.startMs);
  plak(woordXml_, "\" endMs=\"");
  getal(woordXml_, tijden.endMs);
  plak(woordXml_, "\" prob=\"");
  getal(woordXml_, prob);
  plak(woordXml_, "\"><text>");
  const char* stuk = woord.data();
  const char* eind = stuk + woord.size();
  for (const char* q = stuk; q < eind; ++q) {
    if (*q == '\0') {  // where a stored text ends
      eind = q;
      break;
    }
    const char* ref = *q == '&' ? "&amp;" : *q == '<' ? "&lt;" : *q == '>' ? "&gt;" : nullptr;
    if (!ref) continue;
    woordXml_.append(stuk, size_t(q - stuk));
    woordXml_ += ref;
    stuk = q + 1;
  }
  woordXml_.append(stuk, size_t(eind - stuk));
  plak(woordXml_, "</text></word>");
  return tijden;
}

void TCXMLfile::schrijfWoordenWeg() {
  if (woordXml_.empty()) return;
  const pugi::xml_parse_result r =
      woordLijst_.appendMarkupUnindexed(QByteArrayView(woordXml_.data(), qsizetype(woordXml_.size())));
  woordXml_.clear();
  if (!r) throw TrelissoError(QStringLiteral("Cannot add the words: %1").arg(QLatin1String(r.description())));
}

void TCXMLfile::takeDocumentFrom(TCXMLfile& bron) {
  bron.schrijfWoordenWeg();
  cxmlFilenaam = bron.cxmlFilenaam;
  aantalSprekers = bron.aantalSprekers;
  aantalTurns = bron.aantalTurns;
  turnNum = bron.turnNum;
  deConversatie = bron.deConversatie;
  deSprekers = bron.deSprekers;
  deAVfile = bron.deAVfile;
  deDialoog = bron.deDialoog;
  deTurn = bron.deTurn;
}

void TCXMLfile::adoptConversation(const IXMLConversation& conversation, int turn) {
  deConversatie = conversation;
  zetHandles();
  aantalSprekers = deSprekers.count();
  aantalTurns = deDialoog.count();
  turnNum = turn;
  keepCurrentTurnInside();
}

void TCXMLfile::keepCurrentTurnInside() {
  const int n = deDialoog.count();
  if (n <= 0) {
    turnNum = -1;
    deTurn = IXMLTurn();
    return;
  }
  turnNum = std::clamp(turnNum, 0, n - 1);
  deTurn = deDialoog.turn(turnNum);
}
