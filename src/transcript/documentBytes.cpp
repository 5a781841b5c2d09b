// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/documentBytes.h"

#include <cstring>
#include <utility>

#include "common/safeWrite.h"
#include "common/xmlDeclaration.h"
#include "transcript/documentShell.h"
#include "transcript/nodeHash.h"

namespace {
using Node = pugi::xml_node;
constexpr char kIndent[] = "  ";
constexpr unsigned kFormat = pugi::format_indent;
// Stands in for the turns while the rest is written; pugixml writes it as "<name />".
constexpr char kMarker[] = "trelisso-turns-go-here";

class BytesWriter : public pugi::xml_writer {
 public:
  explicit BytesWriter(QByteArray& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), qsizetype(size)); }

 private:
  QByteArray& out_;
};

bool isTurn(Node n) {
  return n.type() == pugi::node_element && std::strcmp(n.name(), "turn") == 0;
}

QByteArray wholeDocument(const pugi::xml_document& doc) {
  QByteArray out;
  BytesWriter w(out);
  doc.save(w, kIndent, kFormat, pugi::encoding_utf8);
  return out;
}

// A turn as it stands in the saved file: indented at the dialogue's depth, one line
// after the other, ending with its line break.
QByteArray turnBytes(Node turn) {
  QByteArray out;
  BytesWriter w(out);
  turn.print(w, kIndent, kFormat, pugi::encoding_utf8, 2);
  return out;
}

// What comes before and after the turns: the document written with one marker element
// in place of the dialogue's children, cut around the marker's line.
bool aroundTurns(const pugi::xml_document& doc, QByteArray& head, QByteArray& tail) {
  const QByteArray all = wholeDocument(*shellOf(doc, kMarker));
  const QByteArray marker = QByteArray("<") + kMarker + " />\n";
  const qsizetype at = all.indexOf(marker);
  if (at < 0 || all.indexOf(marker, at + 1) >= 0) return false;
  const qsizetype lineStart = all.lastIndexOf('\n', at) + 1;
  head = all.left(lineStart);
  tail = all.mid(at + marker.size());
  return true;
}
}  // namespace

QList<QByteArray> DocumentBytes::take(const XmlConversation& conversation) {
  start();
  while (!takeTurns(conversation, 1 << 30)) {
  }
  return finish(conversation);
}

void DocumentBytes::start() {
  ++round_;
  pieces_.clear();
  pieces_.reserve(qsizetype(turns_.size()) + 2);
  pieces_.append(QByteArray());  // what comes before the turns, once known
  next_ = 0;
}

void DocumentBytes::clear() {
  turns_.clear();
  start();
}

bool DocumentBytes::takeTurns(const XmlConversation& conversation, int count) {
  if (next_ < 0 || conversation.isNull()) return true;
  // By place in the dialogue's index: nothing is kept of the tree between slices.
  const XmlDialogue dialogue = conversation.dialogue();
  const pugi::xml_node element = dialogue.node();
  const int n = dialogue.isNull() || !element ? 0 : dialogue.count();
  if (n == 0 || element.value()[0] != '\0') {
    next_ = -1;
    return true;
  }
  for (int done = 0; next_ < n && done < count; ++next_, ++done) {
    const Node turn = dialogue.turn(next_).node();
    // Anything but turns among them (text, comments, other elements): the document is
    // written whole. Each turn's neighbours are turns, the first and last have none.
    const Node before = turn.previous_sibling();
    const Node after = turn.next_sibling();
    if ((next_ == 0) != !before || (next_ == n - 1) != !after || (before && !isTurn(before)) ||
        (after && !isTurn(after))) {
      next_ = -1;
      return true;
    }
    const std::uint64_t h = nodehash::of(turn);
    auto found = turns_.find(h);
    if (found == turns_.end()) found = turns_.emplace(h, Kept{turnBytes(turn), round_}).first;
    found->second.round = round_;
    pieces_.append(found->second.bytes);
  }
  return next_ >= n;
}

QList<QByteArray> DocumentBytes::finish(const XmlConversation& conversation) {
  QList<QByteArray> all;
  if (conversation.isNull()) return all;
  pugi::xml_document& doc = conversation.document()->doc;
  declareUtf8(doc);
  const Node dialogue = doc.document_element().child("dialogue");
  QByteArray head;
  QByteArray tail;
  if (next_ < 0 || !dialogue || int(pieces_.size()) - 1 != conversation.dialogue().count() ||
      !aroundTurns(doc, head, tail)) {
    clear();
    all.append(wholeDocument(doc));
    return all;
  }
  // Only this document's turns stay kept: pieces of turns changed since are let go.
  for (auto it = turns_.begin(); it != turns_.end();) it = it->second.round == round_ ? std::next(it) : turns_.erase(it);
  pieces_[0] = head;
  pieces_.append(tail);
  all = std::move(pieces_);
  start();
  return all;
}

QString writePieces(const QString& path, const QList<QByteArray>& pieces) {
  return saveAtomically(path, [&pieces](QSaveFile& f) {
    for (const QByteArray& piece : pieces)
      if (f.write(piece) != piece.size()) return false;
    return true;
  });
}
