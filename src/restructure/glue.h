#pragma once

class TCXMLfile;

// Glues the current turn to its neighbour: times, both texts and the recognized words
// go into the earlier turn, the later one is removed, and the earlier one becomes the
// current turn. Nothing happens at the first (prev) or last (next) turn.
void GlueWithPrev(TCXMLfile& doc);
void GlueWithNext(TCXMLfile& doc);
