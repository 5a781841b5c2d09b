#pragma once
#include <pugixml.hpp>
#include <vector>

#include "transcript/obCXML.h"

// Puts the current turn back inside the turns that are left after turns were removed:
// turnNum is kept when it still names a turn, otherwise it becomes the last turn;
// deTurn is the turn at turnNum. With no turn left: -1 and none.
void houdHuidigeTurnBinnen(TCXMLfile& cx);

namespace restructure_detail {
// The working handles of the container that may point into turns. Removing a turn frees
// its nodes, so before a turn goes, every handle inside it is let go (deTurn can be
// handed a successor instead), and no handle is left on freed memory.
class HandlesInTurns {
 public:
  explicit HandlesInTurns(TCXMLfile& cx);
  // Call before the turn is removed from the document.
  void turnGaatWeg(pugi::xml_node turn, const IXMLTurn& opvolgerVoorDeTurn = IXMLTurn());

 private:
  struct Houder {
    TXMLNode* handle;
    pugi::xml_node turn;  // the turn that holds the handle's node
  };
  std::vector<Houder> houders_;
  IXMLTurn* deTurn_;
};
}  // namespace restructure_detail
