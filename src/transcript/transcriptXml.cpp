// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/transcriptXml.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "common/trim.h"
#include "common/utf8Check.h"
#include "common/xmlChecks.h"
#include "common/xmlDeclaration.h"
#include "transcript/timeCode.h"

namespace {
QString fromUtf8(const char* s) {
  return QString::fromUtf8(s, qsizetype(std::strlen(s)));
}

}  // namespace

namespace xmlc {
// Must run while the subtree is still attached, since it finds the entries by walking it. An entry
// left behind would keep a dangling pointer as its key, and a node later allocated at that address
// would inherit the wrong item list.
void Document::forget(pugi::xml_node node) {
  if (items.empty()) return;
  struct Walker : pugi::xml_tree_walker {
    Document* d;
    bool for_each(pugi::xml_node& n) override {
      d->items.erase(n.internal_object());
      return true;
    }
  } walker;
  walker.d = this;
  // traverse() calls for_each for the descendants but not for the starting node, so that one is
  // erased separately.
  items.erase(node.internal_object());
  node.traverse(walker);
}
}  // namespace xmlc

// ---- members ----

pugi::xml_node XmlNode::node() const {
  if (!n_ && pending_) {
    const pugi::xml_node parent = pending_->parent.node();
    if (parent) n_ = xmlrec::child(parent, pending_->name);
  }
  return n_;
}

pugi::xml_node XmlNode::ensured() const {
  if (const pugi::xml_node n = node()) return n;
  if (!pending_) return {};
  // The parent comes first: with recognition absent under an existing turn, a write to the
  // recognition appends it to that turn. The node() call above has already looked for an element
  // made through another handle, so no duplicate arises.
  pugi::xml_node parent = pending_->parent.ensured();
  if (parent) n_ = parent.append_child(pending_->name);
  return n_;
}

// The parent handle is copied, but the name is kept as a bare pointer, so it must outlive the
// handle. The accessors pass string literals, which do.
XmlNode XmlNode::pendingChild(const char* name) const {
  XmlNode h;
  h.d_ = d_;
  h.pending_ = std::make_shared<const Pending>(Pending{*this, name});
  return h;
}

// pugixml lets a null node be asked for an attribute and gives "" as its value, so an absent
// element and an absent attribute both read as empty text here.
QString XmlNode::attrText(const char* name) const {
  return fromUtf8(node().attribute(name).value());
}

void XmlNode::setAttrText(const char* name, const QString& value) const {
  pugi::xml_node n = ensured();
  pugi::xml_attribute a = n.attribute(name);
  if (!a) a = n.append_attribute(name);
  // set_value copies the bytes, so the temporary from toUtf8() may vanish at the end of the
  // statement.
  a.set_value(value.toUtf8().constData());
}

QString XmlNode::plaats() const {
  pugi::xml_node n = node();
  if (!n)
    return pending_ ? fromUtf8(pending_->name) + QStringLiteral(" (absent)") : QStringLiteral("nothing");
  int nr = 1;
  // Counts backwards over like-named siblings, so the third turn gives "turn 3". This is linear in
  // the position, which is acceptable because it serves error messages.
  for (pugi::xml_node s = n.previous_sibling(n.name()); s; s = s.previous_sibling(n.name())) ++nr;
  return QStringLiteral("%1 %2").arg(fromUtf8(n.name())).arg(nr);
}

bool XmlNode::hasAttr(const char* name) const {
  const pugi::xml_node n = node();
  return n && !n.attribute(name).empty();
}

qint32 XmlNode::attrInt(const char* name) const {
  const pugi::xml_attribute a = node().attribute(name);
  const std::string_view text = trimmed(std::string_view(a.value()));
  if (text.empty())
    throw ConversionError(QStringLiteral("Attribute '%1' of %2 is missing or empty, expected an integer")
                              .arg(fromUtf8(name), plaats()));
  qint32 v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12a" converts but leaves the
  // pointer before the "a", and "3000000000" reports out of range. Both are refused, as is a
  // leading "+".
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw ConversionError(QStringLiteral("Attribute '%1' of %2 is not a 32-bit integer: '%3'")
                              .arg(fromUtf8(name), plaats(), fromUtf8(a.value())));
  return v;
}

void XmlNode::setAttrInt(const char* name, qint32 value) const {
  // The longest value, "-2147483648", takes 11 characters; one byte is withheld from to_chars for
  // the closing NUL.
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
  *r.ptr = '\0';
  pugi::xml_node n = ensured();
  pugi::xml_attribute a = n.attribute(name);
  if (!a) a = n.append_attribute(name);
  a.set_value(buf);
}

double XmlNode::attrDouble(const char* name) const {
  const pugi::xml_attribute a = node().attribute(name);
  const std::string_view text = trimmed(std::string_view(a.value()));
  // These three spellings are the ones doubleToText writes, so a special value that was stored
  // reads back as itself.
  if (text == "NaN") return std::nan("");
  if (text == "INF") return HUGE_VAL;
  if (text == "-INF") return -HUGE_VAL;
  double v = 0;
  const char* const end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  if (text.empty() || r.ec != std::errc() || r.ptr != end)
    throw ConversionError(QStringLiteral("Attribute '%1' of %2 is not a number: '%3'")
                              .arg(fromUtf8(name), plaats(), fromUtf8(a.value())));
  return v;
}

void XmlNode::setAttrDouble(const char* name, double value) const {
  setAttrText(name, doubleToText(value));
}

QString XmlNode::childText(const char* name) const {
  return fromUtf8(xmlrec::childText(node(), name));
}

void XmlNode::setChildText(const char* name, const QString& value) const {
  pugi::xml_node n = ensured();
  pugi::xml_node c = n.child(name);
  if (!c) c = n.append_child(name);
  if (value.isEmpty()) {
    // No text node at all, as the file read back holds it: an emptied text and an empty
    // element are then the same document, byte for byte.
    for (pugi::xml_node k = c.first_child(); k;) {
      const pugi::xml_node next = k.next_sibling();
      if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata) c.remove_child(k);
      k = next;
    }
    return;
  }
  c.text().set(value.toUtf8().constData());
}

// ---- collections ----

std::vector<pugi::xml_node_struct*>& XmlCollectionBase::index(pugi::xml_node n) const {
  // An entry that exists is returned without looking at the tree again, so an edit that neither
  // updates nor erases it would leave count() and item() out of step with the children.
  auto [it, isNew] = d_->items.try_emplace(n.internal_object());
  if (isNew)
    for (pugi::xml_node c = n.child(itemName_); c; c = c.next_sibling(itemName_))
      it->second.push_back(c.internal_object());
  // References to unordered_map values survive rehashing and the erasure of other entries; callers
  // rely on this when they hold the vector while other indexes come or go.
  return it->second;
}

pugi::xml_parse_result XmlCollectionBase::appendMarkupNode(QByteArrayView markup) const {
  pugi::xml_node n = ensured();
  d_->items.erase(n.internal_object());
  // parse_ws_pcdata keeps text that is nothing but blanks, so a word consisting of a space
  // survives. Line breaks or indentation between the items in the markup would become text nodes
  // too.
  return n.append_buffer(markup.data(), size_t(markup.size()), pugi::parse_escapes | pugi::parse_ws_pcdata,
                         pugi::encoding_utf8);
}

int XmlCollectionBase::count() const {
  // Counting uses node(), not ensured(), so asking an absent list for its size gives 0 and creates
  // nothing.
  pugi::xml_node n = node();
  return n ? int(index(n).size()) : 0;
}

pugi::xml_node XmlCollectionBase::itemNode(int i) const {
  pugi::xml_node n = node();
  const size_t size = n ? index(n).size() : 0;
  // The sign is tested before the cast, because -1 as size_t would be a huge number. An absent
  // list has size 0 and so refuses every index.
  if (i < 0 || size_t(i) >= size)
    throw IndexError(QStringLiteral("List index out of bounds (%1), %2 has %3 items")
                         .arg(i)
                         .arg(n ? fromUtf8(n.name()) : QStringLiteral("an absent list"))
                         .arg(size));
  return pugi::xml_node(index(n)[size_t(i)]);
}

pugi::xml_node XmlCollectionBase::addNode() const {
  pugi::xml_node n = ensured();
  auto& items = index(n);
  // Place it after the last item, or at the end when there is none.
  pugi::xml_node c = items.empty() ? n.append_child(itemName_)
                                   : n.insert_child_after(itemName_, pugi::xml_node(items.back()));
  // Pushing the new node keeps the index valid without a rebuild, so building a list item by item
  // stays linear.
  items.push_back(c.internal_object());
  return c;
}

pugi::xml_node XmlCollectionBase::insertNode(int i) const {
  pugi::xml_node n = ensured();
  auto& items = index(n);
  if (i < 0 || size_t(i) > items.size())
    throw IndexError(QStringLiteral("List index out of bounds (%1)").arg(i));
  // With three items, 3 is accepted and appends, while 4 is refused above. Here there is no item
  // to insert before.
  if (size_t(i) == items.size()) return addNode();
  pugi::xml_node c = n.insert_child_before(itemName_, pugi::xml_node(items[size_t(i)]));
  items.insert(items.begin() + i, c.internal_object());
  return c;
}

// The copy gets new nodes in this tree, so the source may belong to another document and remains
// unchanged.
pugi::xml_node XmlCollectionBase::appendCopyNode(pugi::xml_node source) const {
  pugi::xml_node n = ensured();
  auto& items = index(n);
  pugi::xml_node c =
      items.empty() ? n.append_copy(source) : n.insert_copy_after(source, pugi::xml_node(items.back()));
  items.push_back(c.internal_object());
  return c;
}

// Compares node identity, not content: two words with equal text are different items. The search
// is linear in the length of the list.
int XmlCollectionBase::indexOfNode(pugi::xml_node item) const {
  pugi::xml_node n = node();
  if (!n) return -1;
  const auto& items = index(n);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item.internal_object()) return int(i);
  return -1;
}

void XmlCollectionBase::removeNode(int i) const {
  // Fetched first because it throws on a bad index, before anything has changed.
  const pugi::xml_node c = itemNode(i);
  pugi::xml_node n = node();
  // Drops the indexes of the item and of what lies below it; the index of this list stays, and
  // loses just one entry below.
  d_->forget(c);
  auto& items = index(n);
  items.erase(items.begin() + i);
  n.remove_child(c);
}

// Removes the indexed items and nothing else, so an utterance beside the words of the same element
// remains.
void XmlCollectionBase::clearNodes() const {
  pugi::xml_node n = node();
  if (!n) return;
  auto& items = index(n);
  for (pugi::xml_node_struct* c : items) {
    // Erasing entries of descendants leaves the vector being iterated valid, as this list's own
    // entry is not among them.
    d_->forget(pugi::xml_node(c));
    n.remove_child(pugi::xml_node(c));
  }
  items.clear();
}

pugi::xml_node XmlCollectionBase::insertAfterNode(pugi::xml_node anchor) const {
  pugi::xml_node n = node();
  if (!n || !anchor || anchor.parent() != n || std::strcmp(anchor.name(), itemName_) != 0)
    throw IndexError(
        QStringLiteral("Cannot insert after a node that is no %1 of this list").arg(fromUtf8(itemName_)));
  // Dropped rather than updated, as an insertion in the middle of the vector would shift
  // everything after it.
  d_->items.erase(n.internal_object());
  return n.insert_child_after(itemName_, anchor);
}

void XmlCollectionBase::removeItemNode(pugi::xml_node item) const {
  pugi::xml_node n = node();
  if (!n || !item || item.parent() != n || std::strcmp(item.name(), itemName_) != 0)
    throw IndexError(
        QStringLiteral("Cannot remove a node that is no %1 of this list").arg(fromUtf8(itemName_)));
  d_->items.erase(n.internal_object());
  // With few indexes it is cheaper to test where each one is than to walk the item's
  // whole subtree, and removing many items stays linear.
  if (d_->items.size() <= 16) {
    // Climbs from each indexed element towards the root. Meeting the item, possibly at once, means
    // the index belongs to the subtree about to go; running out of parents means it stays.
    for (auto it = d_->items.begin(); it != d_->items.end();) {
      pugi::xml_node p(it->first);
      while (p && p != item) p = p.parent();
      it = p ? d_->items.erase(it) : std::next(it);
    }
  } else {
    d_->forget(item);
  }
  n.remove_child(item);
}

QString XmlStringList::item(int i) const {
  return fromUtf8(itemNode(i).text().get());
}
void XmlStringList::add(const QString& text) const {
  addNode().text().set(text.toUtf8().constData());
}
void XmlStringList::insert(int i, const QString& text) const {
  insertNode(i).text().set(text.toUtf8().constData());
}

// ---- documents ----

XmlConversation newConversation() {
  auto d = std::make_shared<xmlc::Document>();
  // The declaration is appended before the root, as XML requires it to come first.
  pugi::xml_node decl = d->doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  return XmlConversation(d, d->doc.append_child("conversation"));
}

XmlConversation copyConversation(const XmlConversation& conversation) {
  auto d = std::make_shared<xmlc::Document>();
  if (conversation.isNull()) return XmlConversation(d, d->doc.append_child("conversation"));
  // Copies the whole tree, declaration and comments included. The item map is not copied, since
  // its keys point into the old tree; it refills on use.
  d->doc.reset(conversation.document()->doc);
  return XmlConversation(d, d->doc.document_element());
}

namespace {
// Line and column (from 1) of a byte offset in the raw file.
QString regelEnKolom(const QByteArray& raw, ptrdiff_t offset) {
  if (offset < 0) offset = 0;
  if (offset > raw.size()) offset = raw.size();
  int line = 1;
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < offset; ++i)
    if (raw[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return QStringLiteral("line %1, column %2").arg(line).arg(offset - lineStart + 1);
}
}  // namespace

namespace {
// What the bytes of a file show before the parse: read and checked piece by piece, the
// checks of a piece on a second core while the next piece is read, so that they cost
// hardly more than the reading.
struct RuweControle {
  RuweControle(const char* data, qint64 size) : haken(data, size_t(size)) {}
  bool gelezen = false;
  bool utf8 = true;  // UTF-8 text without NUL bytes
  bool verwijzingen = false;
  TagCounts haken;  // for the depth walk, which need not enter what cannot nest deep
};

// Checks [van, tot) of the text, which may end inside a character: that character is
// left to the next piece. Returns where the next piece begins.
qint64 controleerStuk(const char* data, qint64 van, qint64 tot, bool laatste, RuweControle& r) {
  qint64 eind = tot;
  if (!laatste) {
    // Back to the start of the last character; a whole one stays in this piece.
    qint64 s = tot - 1;
    while (s > van && tot - s < 4 && (static_cast<unsigned char>(data[s]) & 0xC0) == 0x80) --s;
    // A last character of more than one byte moves to the next piece, even when it is complete. If
    // a piece ends in the first two bytes of a euro sign, E2 82, it ends before the E2 and the
    // next one starts there.
    if (static_cast<unsigned char>(data[s]) >= 0x80) eind = s;
  }
  const size_t n = size_t(eind - van);
  // NUL is valid UTF-8, so it needs a test of its own: plain English text in UTF-16 would
  // otherwise pass as UTF-8.
  if (r.utf8 && (!simdjson::validate_utf8(data + van, n) || std::memchr(data + van, 0, n) != nullptr))
    r.utf8 = false;
  // "&#" may straddle the pieces, with the NUL bytes of a wider encoding in between.
  const qint64 terug = std::min<qint64>(van, 4);
  if (!r.verwijzingen)
    r.verwijzingen = mayHoldCharacterReference(QByteArrayView(data + van - terug, eind - van + terug));
  // The range starts at van, without the bytes looked at again above, so that no byte is counted
  // twice.
  r.haken.count(size_t(van), size_t(eind));
  return eind;
}

// The calling thread reads and the task checks. Bytes below gelezen are finished and belong to the
// checker, those from there on to the reader, so the buffer itself needs no lock.
RuweControle leesEnControleer(QFile& f, char* data, qint64 size) {
  constexpr qint64 kStuk = 4 << 20;
  RuweControle r(data, size);
  std::mutex m;
  std::condition_variable cv;
  qint64 gelezen = 0;
  bool klaar = false;
  bool gelukt = true;
  // Small files are read and checked at once.
  auto controleur = std::async(size > 2 * kStuk ? std::launch::async : std::launch::deferred, [&] {
    qint64 van = 0;
    for (;;) {
      qint64 tot;
      bool laatste;
      {
        std::unique_lock lock(m);
        // Wakes for a full piece or at the end of the reading. A checker that lags behind takes
        // everything read so far in one go.
        cv.wait(lock, [&] { return klaar || gelezen - van >= kStuk; });
        if (!gelukt) return;
        tot = gelezen;
        laatste = klaar;
      }
      if (tot > van || laatste) van = controleerStuk(data, van, tot, laatste, r);
      if (laatste) return;
    }
  });
  for (qint64 pos = 0; pos < size;) {
    const qint64 n = f.read(data + pos, std::min(kStuk, size - pos));
    // The size was fixed beforehand, so a file that ends early counts as a failed read too.
    if (n <= 0) {
      gelukt = false;
      break;
    }
    pos += n;
    const std::lock_guard lock(m);
    gelezen = pos;
    cv.notify_one();
  }
  {
    const std::lock_guard lock(m);
    // Set after a failure as well; otherwise the checker would wait forever and get() below would
    // never return.
    klaar = true;
    cv.notify_one();
  }
  // Waits for the thread, or for a small file runs the deferred check here, when klaar is already
  // set and the whole file is one last piece. The results in r are complete from here on.
  controleur.get();
  r.gelezen = gelukt;
  return r;
}
}  // namespace

XmlConversation loadConversation(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot open '%1': %2").arg(fileName, f.errorString()));
  const qint64 size = f.size();
  // Parse in place in a buffer the document takes over, so the file is held only once.
  void* buffer = pugi::get_memory_allocation_function()(size_t(size > 0 ? size : 1));
  if (!buffer) throw FileError(QStringLiteral("Not enough memory to read '%1'").arg(fileName));
  // Checked before the parse changes the buffer, each piece as soon as it is read; the
  // UTF-8 check matters only for a UTF-8 document, whose other bytes would reach the
  // texts as replacement characters.
  const QByteArrayView ruw(static_cast<const char*>(buffer), size);
  const RuweControle controle = leesEnControleer(f, static_cast<char*>(buffer), size);
  if (!controle.gelezen) {
    pugi::get_memory_deallocation_function()(buffer);
    throw FileError(QStringLiteral("Cannot read '%1': %2").arg(fileName, f.errorString()));
  }
  // Where the bytes stop being text is looked for only when they do.
  const QString nietUtf8 = controle.utf8 ? QString() : placeOutsideUtf8(ruw);
  const bool verwijzingen = controle.verwijzingen;
  auto d = std::make_shared<xmlc::Document>();
  const pugi::xml_parse_result r =
      d->doc.load_buffer_inplace_own(buffer, size_t(size), pugi::parse_full, pugi::encoding_auto);
  // The buffer now belongs to the parser; read the head again to place an error.
  const auto plaatsVan = [&](ptrdiff_t offset) {
    QFile again(fileName);
    QByteArray raw;
    if (again.open(QIODevice::ReadOnly)) raw = again.read(offset + 1);
    return regelEnKolom(raw, offset);
  };
  if (!r) {
    if (r.status == pugi::status_no_document_element)
      throw FormatError(QStringLiteral("'%1' is not an XML document: no root element").arg(fileName));
    throw FormatError(QStringLiteral("'%1' is not well-formed XML at %2: %3")
                          .arg(fileName, plaatsVan(r.offset), QString::fromLatin1(r.description())));
  }
  if (r.encoding == pugi::encoding_utf8 && !nietUtf8.isEmpty())
    throw FormatError(QStringLiteral("'%1' is not UTF-8 text at %2; save it as UTF-8 or declare its encoding")
                          .arg(fileName, nietUtf8));
  // Another program's XML would be filled with transcript members and saved over.
  const pugi::xml_node root = d->doc.document_element();
  if (std::strcmp(root.name(), "conversation") != 0)
    throw FormatError(QStringLiteral("'%1' is not a transcript: its root element is <%2>, not <conversation>")
                          .arg(fileName, fromUtf8(root.name())));
  // XML has one root element; what pugixml reads beside it would be saved unchecked.
  for (pugi::xml_node n = d->doc.first_child(); n; n = n.next_sibling()) {
    if (n == root || n.type() == pugi::node_pi || n.type() == pugi::node_comment ||
        n.type() == pugi::node_declaration || n.type() == pugi::node_doctype)
      continue;
    throw FormatError(QStringLiteral("'%1' is not well-formed XML at %2: content after the root element")
                          .arg(fileName, plaatsVan(n.offset_debug())));
  }
  // The walk gathers the turns on its way for the dialogue's index (a second pass over
  // the list otherwise); the '<' counts hold where the parse left the text in the
  // file's own bytes, as UTF-8.
  XmlTreeWalk walk = walkTree(root, 100, verwijzingen, {"dialogue", "turn"},
                              r.encoding == pugi::encoding_utf8 ? &controle.haken : nullptr);
  const XmlTreeFaults& fouten = walk.faults;
  if (fouten.tooDeep)
    throw FormatError(QStringLiteral("'%1' nests elements more than 100 levels deep, at %2; not a transcript")
                          .arg(fileName, plaatsVan(fouten.tooDeep.offset_debug())));
  if (fouten.invalidText)
    throw FormatError(QStringLiteral("'%1' refers to a character that does not exist, at %2")
                          .arg(fileName, plaatsVan(fouten.invalidText.offset_debug())));
  if (walk.list) d->items.emplace(walk.list.internal_object(), std::move(walk.listItems));
  return XmlConversation(d, root);
}

namespace {
// The write callback of pugixml returns nothing, so a failure is remembered in ok; later chunks
// are then skipped.
class SaveFileWriter : public pugi::xml_writer {
 public:
  explicit SaveFileWriter(QSaveFile& f) : f_(f) {}
  void write(const void* data, size_t size) override {
    if (ok && f_.write(static_cast<const char*>(data), qint64(size)) != qint64(size)) ok = false;
  }
  bool ok = true;

 private:
  QSaveFile& f_;
};
}  // namespace

void ensureFormatMembers(const XmlConversation& conversation) {
  pugi::xml_node root = conversation.node();
  if (!root) return;
  // A missing part is appended at the end of the root; parts already there keep their places.
  for (const char* deel : {"speakers", "audioFile", "dialogue"})
    if (!root.child(deel)) root.append_child(deel);
  for (pugi::xml_node t = root.child("dialogue").child("turn"); t; t = t.next_sibling("turn"))
    for (const char* naam : {"id", "speakerId"})
      if (!t.attribute(naam)) t.append_attribute(naam);
}

void saveConversation(const XmlNode& node, const QString& fileName) {
  if (node.isNull()) throw FileError(QStringLiteral("No document to save to '%1'").arg(fileName));
  // Any handle will do, as the whole tree is reached through the shared document.
  pugi::xml_document& doc = node.document()->doc;
  declareUtf8(doc);
  const QString why = saveAtomically(fileName, [&doc](QSaveFile& f) {
    SaveFileWriter w(f);
    doc.save(w, "  ", pugi::format_indent, pugi::encoding_utf8);
    // doc.save reports no errors itself, so this flag is what tells saveAtomically that the
    // content is incomplete.
    return w.ok;
  });
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot write '%1': %2").arg(fileName, why));
}
