// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/documentDelta.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/errors.h"
#include "transcript/documentShell.h"
#include "transcript/nodeHash.h"
#include "transcript/transcriptDocument.h"

namespace {
using Node = pugi::xml_node;

// Takes every child, text and comments included, so an index into this list is a place among all
// the children and not only among the turns.
std::vector<Node> childrenOf(Node n) {
  std::vector<Node> c;
  for (Node k = n.first_child(); k; k = k.next_sibling()) c.push_back(k);
  return c;
}

// Equality is exact and in order: the same attributes in another order make two nodes different.
bool sameNode(Node a, Node b) {
  if (a.type() != b.type() || std::strcmp(a.name(), b.name()) != 0 || std::strcmp(a.value(), b.value()) != 0)
    return false;
  pugi::xml_attribute x = a.first_attribute();
  pugi::xml_attribute y = b.first_attribute();
  for (; x && y; x = x.next_attribute(), y = y.next_attribute())
    if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0) return false;
  if (x || y) return false;
  Node c = a.first_child();
  Node d = b.first_child();
  for (; c && d; c = c.next_sibling(), d = d.next_sibling())
    if (!sameNode(c, d)) return false;
  return !c && !d;
}

bool sameDocument(const pugi::xml_document& a, const pugi::xml_document& b) {
  Node x = a.first_child();
  Node y = b.first_child();
  for (; x && y; x = x.next_sibling(), y = y.next_sibling())
    if (!sameNode(x, y)) return false;
  return !x && !y;
}

// An estimate: a flat cost per node and per attribute plus the lengths of their texts, over the
// whole subtree.
std::size_t sizeOf(Node n) {
  std::size_t bytes = 64 + std::strlen(n.name()) + std::strlen(n.value());
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    bytes += 48 + std::strlen(a.name()) + std::strlen(a.value());
  for (Node c = n.first_child(); c; c = c.next_sibling()) bytes += sizeOf(c);
  return bytes;
}

// Pairs of equal children, in order, found as a diff does it: the common start and
// end, then children whose hash occurs once on each side, kept where they follow each
// other in order (the longest increasing run), each gap between them narrowed from
// both ends. Unequal children never pair, whatever their hashes say.
struct Pair {
  int a;
  int b;
};
std::vector<Pair> pairsOf(const std::vector<Node>& a, const std::vector<Node>& b) {
  std::vector<std::uint64_t> ha(a.size());
  std::vector<std::uint64_t> hb(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ha[i] = nodehash::of(a[i]);
  for (std::size_t i = 0; i < b.size(); ++i) hb[i] = nodehash::of(b[i]);
  // The hashes turn down most unequal pairs cheaply; sameNode then settles the rest, so two
  // children that merely share a hash are not taken for equal.
  const auto same = [&](int i, int j) { return ha[size_t(i)] == hb[size_t(j)] && sameNode(a[size_t(i)], b[size_t(j)]); };

  const int na = int(a.size());
  const int nb = int(b.size());
  int start = 0;
  while (start < na && start < nb && same(start, start)) ++start;
  // The common end may not reach into the common start. With X X against X, start is 1 and nothing
  // is left for end, so no child is paired twice.
  int end = 0;
  while (end < na - start && end < nb - start && same(na - 1 - end, nb - 1 - end)) ++end;

  // Children unique on both sides of the middle.
  struct Seen {
    int countA = 0;
    int countB = 0;
    int atB = -1;
  };
  std::unordered_map<std::uint64_t, Seen> seen;
  seen.reserve(size_t(std::max(0, na - start - end)) * 2);
  for (int i = start; i < na - end; ++i) ++seen[ha[size_t(i)]].countA;
  for (int j = start; j < nb - end; ++j) {
    Seen& s = seen[hb[size_t(j)]];
    ++s.countB;
    s.atB = j;
  }
  std::vector<Pair> candidates;
  for (int i = start; i < na - end; ++i) {
    const Seen& s = seen[ha[size_t(i)]];
    // A child that repeats on either side has no clear partner and cannot be an anchor; it can
    // still be paired when the gaps are narrowed. With one occurrence in b, atB is its only place.
    if (s.countA == 1 && s.countB == 1) candidates.push_back({i, s.atB});
  }
  // The longest run of candidates whose b increases too (patience sorting).
  std::vector<int> tails;  // per length, the candidate ending the best run
  std::vector<int> before(candidates.size(), -1);
  for (int k = 0; k < int(candidates.size()); ++k) {
    // Candidates already come in rising a, so only b needs checking. With b places 5, 2, 3 the 2
    // replaces the 5 as the best run of length one, the 3 extends it, and the run found is 2, 3.
    const auto it = std::lower_bound(tails.begin(), tails.end(), candidates[size_t(k)].b,
                                     [&](int t, int b) { return candidates[size_t(t)].b < b; });
    if (it != tails.begin()) before[size_t(k)] = *std::prev(it);
    if (it == tails.end())
      tails.push_back(k);
    else
      *it = k;
  }
  std::vector<Pair> anchors;
  // The links lead from the last candidate of the longest run back to its first, hence the reverse
  // below. Candidates whose hashes agree but whose contents differ drop out here.
  for (int k = tails.empty() ? -1 : tails.back(); k >= 0; k = before[size_t(k)])
    if (same(candidates[size_t(k)].a, candidates[size_t(k)].b)) anchors.push_back(candidates[size_t(k)]);
  std::reverse(anchors.begin(), anchors.end());

  std::vector<Pair> pairs;
  for (int i = 0; i < start; ++i) pairs.push_back({i, i});
  Pair last{start - 1, start - 1};
  // Pairs what it can between the last anchor and next, first forwards, then backwards down to
  // where the forward walk stopped. What stays unpaired in the middle is the real change.
  const auto narrowGap = [&](Pair next) {
    int i = last.a + 1;
    int j = last.b + 1;
    while (i < next.a && j < next.b && same(i, j)) pairs.push_back({i++, j++});
    std::vector<Pair> tail;
    int x = next.a - 1;
    int y = next.b - 1;
    while (x >= i && y >= j && same(x, y)) tail.push_back({x--, y--});
    pairs.insert(pairs.end(), tail.rbegin(), tail.rend());
  };
  for (const Pair& p : anchors) {
    narrowGap(p);
    pairs.push_back(p);
    last = p;
  }
  narrowGap({na - end, nb - end});
  for (int k = end; k > 0; --k) pairs.push_back({na - k, nb - k});
  return pairs;
}
}  // namespace

// Keeps only what is needed to get back to before: the children of its dialogue without an equal
// partner in after, and its shell if that differs. When the roots have different names, or only
// one side has a dialogue, there is nothing to line up and before is kept whole.
DocumentDelta DocumentDelta::between(const XmlConversation& before, const XmlConversation& after) {
  DocumentDelta delta;
  const pugi::xml_document& docBefore = before.document()->doc;
  const pugi::xml_document& docAfter = after.document()->doc;
  const Node rootBefore = docBefore.document_element();
  const Node rootAfter = docAfter.document_element();
  const Node dialogueBefore = rootBefore.child("dialogue");
  const Node dialogueAfter = rootAfter.child("dialogue");
  if (!rootBefore || !rootAfter || std::strcmp(rootBefore.name(), rootAfter.name()) != 0 ||
      !dialogueBefore != !dialogueAfter) {
    delta.whole_ = before;
    delta.measure();
    return delta;
  }
  std::unique_ptr<pugi::xml_document> shell = shellOf(docBefore);
  if (!sameDocument(*shell, *shellOf(docAfter))) delta.shell_ = std::move(shell);

  const std::vector<Node> a = childrenOf(dialogueBefore);
  const std::vector<Node> b = childrenOf(dialogueAfter);
  delta.kept_ = std::make_unique<pugi::xml_document>();
  Node keptRoot = delta.kept_->append_child("kept");
  delta.openChildren_ = int(b.size());
  Pair last{-1, -1};
  std::vector<Pair> pairs = pairsOf(a, b);
  // A closing pair just past both ends, so that changes after the last equal child form a run too.
  pairs.push_back({int(a.size()), int(b.size())});
  for (const Pair& p : pairs) {
    const int keptCount = p.a - last.a - 1;
    const int length = p.b - last.b - 1;
    // Each gap between two pairs is one run. If turns A B C D became A BC D, the pairs are 0-0 and
    // 3-2, and the gap gives at 1, length 1, kept 2, with B and C copied into kept_.
    if (keptCount > 0 || length > 0) {
      delta.runs_.push_back({last.b + 1, length, keptCount});
      for (int i = last.a + 1; i < p.a; ++i) keptRoot.append_copy(a[size_t(i)]);
    }
    last = p;
  }
  delta.measure();
  return delta;
}

int DocumentDelta::keptChildren() const {
  int n = 0;
  for (const Run& r : runs_) n += r.kept;
  return n;
}

void DocumentDelta::measure() {
  memoryBytes_ = sizeof(DocumentDelta) + runs_.size() * sizeof(Run);
  if (kept_) memoryBytes_ += sizeOf(*kept_);
  if (shell_) memoryBytes_ += sizeOf(*shell_);
  if (!whole_.isNull()) memoryBytes_ += sizeOf(whole_.document()->doc);
}

void DocumentDelta::swapInto(TranscriptDocument& doc) {
  if (!whole_.isNull()) {
    XmlConversation open = doc.conversation();
    doc.adoptConversation(whole_);
    whole_ = std::move(open);
    return;
  }
  const xmlc::DocumentPtr& index = doc.conversation().document();
  // The runs go first: swapRuns checks the number of children before it touches a node, so when it
  // refuses, the shell has not been changed either.
  if (runs_.size() > 0) swapRuns(index->doc.document_element().child("dialogue"), index);
  if (shell_) {
    swapShell(index->doc.document_element(), index);
    // The speakers and the recording are other nodes now.
    doc.adoptConversation(doc.conversation());
  }
  measure();
}

void DocumentDelta::swapRuns(Node dialogue, const xmlc::DocumentPtr& index) {
  const std::vector<Node> open = childrenOf(dialogue);
  // The runs are places in the state they were made against; a dialogue changed outside
  // the history since is not that state, and swapping would scramble it.
  if (int(open.size()) != openChildren_)
    throw IndexError(QStringLiteral("The undo history no longer fits the transcript: it was changed outside it"));
  const std::vector<Node> kept = childrenOf(kept_->document_element());
  auto next = std::make_unique<pugi::xml_document>();
  Node nextRoot = next->append_child("kept");
  std::vector<Run> nextRuns;
  nextRuns.reserve(runs_.size());
  int shift = 0;
  for (const Run& r : runs_) {
    for (int i = r.at; i < r.at + r.length; ++i) nextRoot.append_copy(open[size_t(i)]);
    // The way back has length and kept exchanged, at the place the run will have after this swap.
    // If a first run puts two children in place of one, a later run at 4 is noted at 5.
    nextRuns.push_back({r.at + shift, r.kept, r.length});
    shift += r.kept - r.length;
  }
  // From the last run back, so that the places of the runs before stay as they were.
  int keptEnd = int(kept.size());
  for (auto r = runs_.rbegin(); r != runs_.rend(); ++r) {
    const int keptStart = keptEnd - r->kept;
    const std::size_t after = size_t(r->at + r->length);
    // At least one unchanged child stands between two runs, so this node is not removed by another
    // run and can mark the place. Past the last child there is none, and the copies are appended.
    const Node place = after < open.size() ? open[after] : Node();
    for (int k = keptStart; k < keptEnd; ++k) {
      if (place)
        dialogue.insert_copy_before(kept[size_t(k)], place);
      else
        dialogue.append_copy(kept[size_t(k)]);
    }
    for (int i = r->at; i < r->at + r->length; ++i) {
      // Must come before remove_child, which destroys the node and leaves its handle invalid.
      index->forget(open[size_t(i)]);
      dialogue.remove_child(open[size_t(i)]);
    }
    keptEnd = keptStart;
  }
  // The dialogue element stays the same node while its children changed, so its entry in the index
  // is dropped by hand.
  index->items.erase(dialogue.internal_object());
  // Replaced only now, because the handles in kept point into the old kept_ document.
  kept_ = std::move(next);
  runs_ = std::move(nextRuns);
  openChildren_ += shift;
}

void DocumentDelta::swapShell(Node root, const xmlc::DocumentPtr& index) {
  pugi::xml_document& live = index->doc;
  // Taken before the first edit, as it is the state the next swap has to bring back.
  std::unique_ptr<pugi::xml_document> nextShell = shellOf(live);
  Node dialogue = root.child("dialogue");
  const Node keptRoot = shell_->document_element();
  const Node keptDialogue = keptRoot.child("dialogue");

  // Around the root: the declaration and whatever else the document holds.
  for (Node top = live.first_child(); top;) {
    // Fetched first, since top can no longer be asked for its sibling once it is removed.
    const Node next = top.next_sibling();
    if (top != root) live.remove_child(top);
    top = next;
  }
  bool beforeRoot = true;
  for (Node top = shell_->first_child(); top; top = top.next_sibling()) {
    if (top == keptRoot) {
      beforeRoot = false;
      continue;
    }
    // Keeps what stood before the root, such as the declaration, ahead of it, and the rest after
    // it in its old order.
    if (beforeRoot)
      live.insert_copy_before(top, root);
    else
      live.append_copy(top);
  }

  // The root is refilled in place and not replaced by a copy, because the live dialogue with all
  // its turns hangs in it.
  root.remove_attributes();
  for (pugi::xml_attribute a = keptRoot.first_attribute(); a; a = a.next_attribute()) root.append_copy(a);
  for (Node k = root.first_child(); k;) {
    const Node next = k.next_sibling();
    // The live dialogue is spared: the one in the shell is empty, and the turns were already put
    // right by swapRuns.
    if (k != dialogue) {
      index->forget(k);
      root.remove_child(k);
    }
    k = next;
  }
  index->items.erase(root.internal_object());
  bool beforeDialogue = true;
  for (Node k = keptRoot.first_child(); k; k = k.next_sibling()) {
    if (k == keptDialogue) {
      beforeDialogue = false;
      continue;
    }
    // Without a dialogue there is no node to insert before; the root is empty by then, so
    // appending gives the same order.
    if (beforeDialogue && dialogue)
      root.insert_copy_before(k, dialogue);
    else
      root.append_copy(k);
  }
  if (dialogue) {
    dialogue.remove_attributes();
    for (pugi::xml_attribute a = keptDialogue.first_attribute(); a; a = a.next_attribute()) dialogue.append_copy(a);
  }
  // Comes last, because keptRoot and keptDialogue are nodes of the shell that is released here.
  shell_ = std::move(nextShell);
}
