// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "transcript/xmlRecords.h"

// Typed handles on the transcript XML document (root "conversation"). A handle is a
// shared reference into one tree: copies point at the same node, a change through any
// of them changes the document, and the tree lives while any handle holds it.
// Handles behave like pointers: const handles can still change the document.
//
// Reading never changes the tree: an absent attribute or text child reads as empty
// text, an absent integer or decimal attribute is a ConversionError, and an absent
// child element (recognition, transcription, speakers, ...) gives a handle that reads
// as empty and creates the element, with its parent where that is absent too, on the
// first write. ensureFormatMembers adds at save what every file carries.
//
// Collections keep an index of their items so that item(i) is O(1); change the
// structure of a collection only through add/insert/remove/clear/appendCopy.

namespace xmlc {
struct Document {
  pugi::xml_document doc;
  // Item nodes of each collection element in document order, built on first use.
  std::unordered_map<pugi::xml_node_struct*, std::vector<pugi::xml_node_struct*>> items;
  // Drops the indexes of node and everything below it (before it is removed).
  void forget(pugi::xml_node node);
};
using DocumentPtr = std::shared_ptr<Document>;
}  // namespace xmlc

class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(xmlc::DocumentPtr doc, pugi::xml_node node) : d_(std::move(doc)), n_(node) {}

  // No document, or neither a node nor a place for one.
  bool isNull() const { return !d_ || (!n_ && !pending_); }
  explicit operator bool() const { return !isNull(); }
  bool operator==(const XmlNode& other) const { return node() == other.node(); }
  // The element, or a null node while an absent child has not been written yet.
  pugi::xml_node node() const;
  const xmlc::DocumentPtr& document() const { return d_; }

 protected:
  QString attrText(const char* name) const;
  void setAttrText(const char* name, const QString& value) const;
  qint32 attrInt(const char* name) const;
  bool hasAttr(const char* name) const;
  void setAttrInt(const char* name, qint32 value) const;
  double attrDouble(const char* name) const;
  void setAttrDouble(const char* name, double value) const;
  QString childText(const char* name) const;
  void setChildText(const char* name, const QString& value) const;
  // "turn 12": the element's name and its 1-based place among its like-named siblings.
  QString plaats() const;
  // The element, created (with an absent parent) when it is not there yet.
  pugi::xml_node ensured() const;

  // The typed handle on child element `name`, which may be absent.
  template <class Child>
  Child child(const char* name) const {
    const pugi::xml_node here = node();
    const pugi::xml_node c = here ? xmlrec::child(here, name) : pugi::xml_node();
    Child result;
    static_cast<XmlNode&>(result) = c ? XmlNode(d_, c) : pendingChild(name);
    return result;
  }
  // A handle of another type on this same element (a node and its item list).
  template <class Other>
  Other sameElement() const {
    Other result;
    static_cast<XmlNode&>(result) = *this;
    return result;
  }

  xmlc::DocumentPtr d_;

 private:
  struct Pending;
  XmlNode pendingChild(const char* name) const;

  // A handle points at the node; const does not freeze the tree. An absent child's
  // handle finds its node once another handle has created it.
  mutable pugi::xml_node n_;
  std::shared_ptr<const Pending> pending_;  // parent and name of an absent child
};

struct XmlNode::Pending {
  XmlNode parent;
  const char* name;
};

#define XMLC_TEXT(get, set, name)    \
  QString get() const {              \
    return attrText(name);           \
  }                                  \
  void set(const QString& v) const { \
    setAttrText(name, v);            \
  }
#define XMLC_INT(get, set, name) \
  qint32 get() const {           \
    return attrInt(name);        \
  }                              \
  void set(qint32 v) const {     \
    setAttrInt(name, v);         \
  }
#define XMLC_DECIMAL(get, set, name) \
  double get() const {               \
    return attrDouble(name);         \
  }                                  \
  void set(double v) const {         \
    setAttrDouble(name, v);          \
  }
#define XMLC_CHILD_TEXT(get, set, name) \
  QString get() const {                 \
    return childText(name);             \
  }                                     \
  void set(const QString& v) const {    \
    setChildText(name, v);              \
  }
#define XMLC_CHILD(Type, get, name) \
  Type get() const {                \
    return child<Type>(name);       \
  }

// Common part of every collection: items are the children named itemName.
class XmlCollectionBase : public XmlNode {
 public:
  int count() const;

 protected:
  explicit XmlCollectionBase(const char* itemName) : itemName_(itemName) {}
  XmlCollectionBase(xmlc::DocumentPtr doc, pugi::xml_node node, const char* itemName)
      : XmlNode(std::move(doc), node), itemName_(itemName) {}
  pugi::xml_node itemNode(int index) const;
  pugi::xml_node addNode() const;
  pugi::xml_node insertNode(int index) const;
  pugi::xml_node appendCopyNode(pugi::xml_node source) const;
  int indexOfNode(pugi::xml_node item) const;
  void removeNode(int index) const;
  void clearNodes() const;
  pugi::xml_node insertAfterNode(pugi::xml_node anchor) const;
  pugi::xml_parse_result appendMarkupNode(QByteArrayView markup) const;
  void removeItemNode(pugi::xml_node item) const;

 private:
  // The items of the existing element n.
  std::vector<pugi::xml_node_struct*>& index(pugi::xml_node n) const;
  const char* itemName_ = "";
};

template <class Item>
class XmlCollection : public XmlCollectionBase {
 public:
  XmlCollection() : XmlCollectionBase(Item::tagName) {}
  XmlCollection(xmlc::DocumentPtr doc, pugi::xml_node node)
      : XmlCollectionBase(std::move(doc), node, Item::tagName) {}
  Item item(int index) const { return Item(d_, itemNode(index)); }
  Item add() const { return Item(d_, addNode()); }
  Item insert(int index) const { return Item(d_, insertNode(index)); }
  // Appends a deep copy of an item of any document.
  Item appendCopy(const Item& source) const { return Item(d_, appendCopyNode(source.node())); }
  // 0-based place of the item in this collection, or -1.
  int indexOf(const Item& item) const { return indexOfNode(item.node()); }
  void remove(int index) const { removeNode(index); }
  void clear() const { clearNodes(); }
  // Bulk edits of long lists: each places or removes one item in O(1) and leaves the
  // index to be rebuilt once, on the next count() or item(). Take the items to walk
  // beforehand; calling item(i) between these edits would rebuild it every time.
  Item insertAfter(const Item& anchor) const { return Item(d_, insertAfterNode(anchor.node())); }
  // Appends items written as UTF-8 markup (references for & < >), parsed in one go, as
  // the element's last children, and drops the index, which is rebuilt on its next use:
  // an import appending a million words to new elements needs none. For an element
  // whose items are its last children.
  pugi::xml_parse_result appendMarkupUnindexed(QByteArrayView markup) const {
    return appendMarkupNode(markup);
  }
  void removeItem(const Item& item) const { removeItemNode(item.node()); }
};

class XmlStringList : public XmlCollectionBase {
 public:
  XmlStringList() : XmlCollectionBase("alt") {}
  XmlStringList(xmlc::DocumentPtr doc, pugi::xml_node node)
      : XmlCollectionBase(std::move(doc), node, "alt") {}
  QString item(int index) const;
  void add(const QString& text) const;
  void insert(int index, const QString& text) const;
  void remove(int index) const { removeNode(index); }
  void clear() const { clearNodes(); }
};

class XmlWord : public XmlNode {
 public:
  static constexpr const char* tagName = "word";
  using XmlNode::XmlNode;
  XMLC_INT(nr, setNr, "nr")
  XMLC_INT(startMs, setStartMs, "startMs")
  XMLC_INT(endMs, setEndMs, "endMs")
  XMLC_INT(prob, setProb, "prob")
  // Words of other recognizers or tools may come without a probability.
  bool hasProb() const { return hasAttr("prob"); }
  XMLC_TEXT(prefix, setPrefix, "prefix")
  XMLC_TEXT(postfix, setPostfix, "postfix")
  XMLC_TEXT(nonVerbal, setNonVerbal, "non-verbal")
  XMLC_CHILD_TEXT(text, setText, "text")
  XmlStringList alt() const { return sameElement<XmlStringList>(); }
};

using XmlWordList = XmlCollection<XmlWord>;

class XmlRecognition : public XmlNode {
 public:
  using XmlNode::XmlNode;
  XMLC_TEXT(id, setId, "id")
  XMLC_CHILD_TEXT(utterance, setUtterance, "utterance")
  XmlWordList word() const { return sameElement<XmlWordList>(); }
};

class XmlTranscription : public XmlNode {
 public:
  using XmlNode::XmlNode;
  XMLC_TEXT(id, setId, "id")
  XMLC_TEXT(transcriber, setTranscriber, "transcriber")
  XMLC_TEXT(transcribedDateTime, setTranscribedDateTime, "transcribedDateTime")
  XMLC_CHILD_TEXT(utterance, setUtterance, "utterance")
  XmlWordList word() const { return sameElement<XmlWordList>(); }
};

class XmlTurn : public XmlNode {
 public:
  static constexpr const char* tagName = "turn";
  using XmlNode::XmlNode;
  XMLC_TEXT(id, setId, "id")
  XMLC_INT(sequenceNr, setSequenceNr, "sequenceNr")
  XMLC_INT(startTime, setStartTime, "startTime")
  XMLC_INT(endTime, setEndTime, "endTime")
  XMLC_TEXT(speakerId, setSpeakerId, "speakerId")
  bool hasTimes() const { return hasAttr("startTime") && hasAttr("endTime"); }
  XMLC_CHILD(XmlRecognition, recognition, "recognition")
  XMLC_CHILD(XmlTranscription, transcription, "transcription")
};

class XmlDialogue : public XmlCollection<XmlTurn> {
 public:
  using XmlCollection<XmlTurn>::XmlCollection;
  XMLC_TEXT(language, setLanguage, "language")
  XmlTurn turn(int index) const { return item(index); }
};

class XmlSpeaker : public XmlNode {
 public:
  static constexpr const char* tagName = "speaker";
  using XmlNode::XmlNode;
  XMLC_TEXT(id, setId, "id")
  XMLC_TEXT(name, setName, "name")
  XMLC_TEXT(description, setDescription, "description")
  XMLC_TEXT(role, setRole, "role")
  XMLC_TEXT(sex, setSex, "sex")
  XMLC_TEXT(context, setContext, "context")
};

class XmlSpeakers : public XmlCollection<XmlSpeaker> {
 public:
  using XmlCollection<XmlSpeaker>::XmlCollection;
  XmlSpeaker speaker(int index) const { return item(index); }
};

class XmlAudioFile : public XmlNode {
 public:
  using XmlNode::XmlNode;
  XMLC_TEXT(id, setId, "id")
  XMLC_TEXT(filename, setFilename, "filename")
  XMLC_TEXT(uri, setUri, "uri")
  XMLC_DECIMAL(duration, setDuration, "duration")
  XMLC_TEXT(coding, setCoding, "coding")
  XMLC_INT(sampleSize, setSampleSize, "sampleSize")
  XMLC_INT(sampleRate, setSampleRate, "sampleRate")
  XMLC_INT(nrOfTracks, setNrOfTracks, "nrOfTracks")
};

class XmlNarrativeInfo : public XmlNode {
 public:
  using XmlNode::XmlNode;
  XMLC_TEXT(id, setId, "id")
  XMLC_TEXT(name, setName, "name")
  XMLC_TEXT(description, setDescription, "description")
};

class XmlConversation : public XmlNode {
 public:
  using XmlNode::XmlNode;
  XMLC_TEXT(id, setId, "id")
  XMLC_TEXT(source, setSource, "source")
  XMLC_TEXT(startDateTime, setStartDateTime, "startDateTime")
  XMLC_DECIMAL(duration, setDuration, "duration")
  XMLC_TEXT(version, setVersion, "version")
  XMLC_CHILD(XmlNarrativeInfo, narrativeInfo, "narrativeInfo")
  XMLC_CHILD(XmlSpeakers, speakers, "speakers")
  XMLC_CHILD(XmlAudioFile, audioFile, "audioFile")
  XMLC_CHILD(XmlDialogue, dialogue, "dialogue")
};

#undef XMLC_TEXT
#undef XMLC_INT
#undef XMLC_DECIMAL
#undef XMLC_CHILD_TEXT
#undef XMLC_CHILD

// The interface names the rest of the corrector uses.

// A new document (declaration version "1.0") whose root is an empty "conversation".
XmlConversation newConversation();
// A copy of the whole document that holds conversation, independent of it; undo keeps
// such copies of the states before document-wide changes.
XmlConversation copyConversation(const XmlConversation& conversation);
// Parses the file (UTF-8 with or without byte-order mark, UTF-16, or as its declaration
// says) and returns its root. Throws FileError or FormatError (with line and column).
XmlConversation loadConversation(const QString& fileName);
// Adds the members every transcript file carries where the document lacks them: the
// conversation's speakers, audioFile and dialogue, and each turn's id and speakerId.
void ensureFormatMembers(const XmlConversation& conversation);
// Writes the whole document that holds node as UTF-8 through a temporary file that
// replaces fileName only when complete. Throws FileError naming the path and reason.
void saveConversation(const XmlNode& node, const QString& fileName);
