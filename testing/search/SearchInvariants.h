#pragma once

#include "PathSearch.h"
#include "RecordingSurface.h"

#include <string>
#include <vector>

// What must hold after any run of the search that returned, whatever the picture, the start and
// the end. Of the lists:
//   - ClosedList[0] is the start with Parent -1; every later record has 0 <= Parent < its index
//     and is one 30-pixel grid step (of the eight) from its parent, which is the first of its
//     neighbours already closed, in the order right, down, up, left, then the diagonals
//     clockwise from down-right;
//   - no grid point occurs twice in the two lists together;
//   - OpenList's keys (squared distance to ptEnd) never rise toward the back, and it holds no
//     more than TPathSearch::MostWaiting points;
//   - the run ended: at the end point, which is the last record closed, with no point waiting,
//     or with TPathSearch::GiveUpWaiting or more waiting.
// Of what the run drew, as a TRecordingSurface recorded it:
//   - every pass began with 1 to GiveUpWaiting - 1 points waiting and expanded the nearest of them,
//   of equally
//     near ones the one found first, drawing its square in the brush lowered by one per completed
//     pass; nothing was found in the pass that reached the end;
//   - each point found had its pixel read, not black, and got a disc and a label, the labels
//     counting 1, 2, 3, ... in the order found; no more than MostWaiting points ever waited, and
//     what is left waiting is OpenList;
//   - the trace drew a red disc labelled with the Parent index at each record on the Parent
//     links from the last record down to index 0, the last label reading 0, and left the brush
//     red; no line was drawn.
//
// Each broken rule is reported in words, with its first few breaks and how many more there were:
// one fault tends to break a rule at many places.
namespace SearchInvariants {

// Every rule of the lists that Search breaks; empty when it keeps them all.
std::vector<std::string> BrokenListRules(const TPathSearch& Search);

// Every rule that the run of Search on Surface broke, of the lists and of what Surface recorded
// since its last Clear, given the brush colour the run started with; empty when it kept them all.
std::vector<std::string> BrokenRules(const TPathSearch& Search, const TRecordingSurface& Surface,
                                     TColor BrushBefore);

// Whether B is one of A's eight neighbours on the 30-pixel grid.
bool AreNeighbours(TPoint A, TPoint B);

} // namespace SearchInvariants
