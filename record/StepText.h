#pragma once

#include "PassObserver.h"
#include "PathSearch.h"

#include <QString>
#include <optional>

class TSearchReplay;

// The replay's words for what a search did.

// Why a search stopped: "the end reached", "nothing left waiting", "160 or more waiting".
QString StopText(TSearchStop Stop);
// A brush colour value in hexadecimal and what it shows as, e.g. "$0000FFFF, a plain colour".
QString ColourText(TColor Color);
// A neighbour's verdict, e.g. "blocked (pure black pixel)"; a point waiting when the pass ends is
// named by OpenIndexAtEnd, its index then, the one the list shows, and a new point also by where
// it was placed if a later neighbour moved it since. Without OpenIndexAtEnd, as practice says it,
// no OpenList index at all: "already waiting", "new".
QString VerdictText(const TNeighbourTest& Test, std::optional<int> OpenIndexAtEnd);
// The name of neighbour direction d, in the search's order.
QString DirectionName(int d);
// A point as "(X, Y)".
QString PointText(TPoint P);
// A count and its noun, singular for 1: "1 pass", "2 passes", "0 steps".
QString CountText(long long Count, const QString& One, const QString& Many);
// A number of passes: "1 pass", "2 passes".
QString PassesText(long long Passes);
// What grid point P is at the replay's step (GridPointState), e.g. "(240, 300): waiting, at index
// 4 of OpenList", "taken, at index 2 of ClosedList", "blocked" or "not found yet".
QString PointerText(const TSearchReplay& Replay, TPoint P);
// What a grid point is at the replay's step, as practice says it, with no list index: "(240, 300):
// waiting".
QString PointStateText(const TSearchReplay& Replay, TPoint P);
// How the explanation tells a step: whole, or while practising, where nothing names an OpenList
// index or a point the next pass may take (the start, the neighbours found).
enum class TTelling { Whole, Practising };
// What a step window says while it has no search to show, Key being the key that opens it: that
// nothing has been searched yet, and, when bOpenedMarks, that the opened picture's marks come from
// a search it cannot replay.
QString NothingReplayedText(bool bOpenedMarks, const QString& Key);
// The whole explanation of the replay's current step, as plain text lines.
QString StepExplanation(const TSearchReplay& Replay, TTelling Telling = TTelling::Whole);
