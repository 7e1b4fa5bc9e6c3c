#pragma once

#include "PassObserver.h"
#include "PathSearch.h"

#include <QString>

class TSearchReplay;

// The replay's words for what a search did.

// Why a search stopped: "the end reached", "nothing left waiting", "160 or more waiting".
QString StopText(TSearchStop Stop);
// A brush colour value in hexadecimal and what it shows as, e.g. "$0000FFFF, a plain colour".
QString ColourText(TColor Color);
// A neighbour's verdict, e.g. "blocked (pure black pixel)".
QString VerdictText(const TNeighbourTest& Test);
// The name of neighbour direction d, in the search's order.
QString DirectionName(int d);
// A point as "(X, Y)".
QString PointText(TPoint P);
// The whole explanation of the replay's current step, as plain text lines.
QString StepExplanation(const TSearchReplay& Replay);
