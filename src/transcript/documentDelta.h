// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <vector>

#include "transcript/transcriptXml.h"

class TranscriptDocument;

// What a document-wide change did, kept small for undo: the runs of the dialogue's
// children it replaced (a glued turn, the turns a replace touched, the pieces of a
// split) and, when they changed, the conversation's other parts (speakers, recording,
// attributes). The copy of the whole document it is made from is dropped afterwards,
// so a step costs what it changed, not the document.
class DocumentDelta {
 public:
  // The difference from `before` (a copy of the state before) to `after` (the open
  // document, which holds the state after).
  static DocumentDelta between(const XmlConversation& before, const XmlConversation& after);

  DocumentDelta() = default;
  DocumentDelta(DocumentDelta&&) noexcept = default;
  DocumentDelta& operator=(DocumentDelta&&) noexcept = default;

  // Puts the other state into doc, which holds the state this delta was made against;
  // the delta keeps doc's state instead, so swapping again goes back.
  void swapInto(TranscriptDocument& doc);

  // About how much memory the kept state takes.
  std::size_t memoryBytes() const { return memoryBytes_; }
  // Number of dialogue children (turns) the kept state holds; for tests and figures.
  int keptChildren() const;

 private:
  struct Run {
    int at;      // first child in the open document's dialogue
    int length;  // children there that the run replaces
    int kept;    // children of the kept state that take their place
  };
  void measure();
  void swapRuns(pugi::xml_node dialogue, const xmlc::DocumentPtr& index);
  void swapShell(pugi::xml_node conversation, const xmlc::DocumentPtr& index);

  // The changed runs in order; their children, one after the other, are the children of
  // kept_'s root.
  std::vector<Run> runs_;
  std::unique_ptr<pugi::xml_document> kept_;
  // The conversation without the dialogue's children (the dialogue an empty element in
  // its place), when anything outside the dialogue's children changed.
  std::unique_ptr<pugi::xml_document> shell_;
  // A change that replaced the document's root or dialogue itself: the whole other state.
  XmlConversation whole_;
  int openChildren_ = 0;  // children of the open document's dialogue the runs fit
  std::size_t memoryBytes_ = 0;
};
