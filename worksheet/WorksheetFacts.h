#pragma once

#include "PathSearch.h"
#include "Points.h"

#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

class TSearchReplay;

// The passes a worksheet asks about when none are named.
inline constexpr int DefaultWorksheetPasses = 8;

// A point that a pass found: the number its disc shows and where it went in OpenList.
struct TNewPoint {
    TPoint Point;
    int Number = 0;    // the order of finding, 1 for the first point found
    int PlacedAt = -1; // the OpenList index it was placed at

    friend bool operator==(const TNewPoint&, const TNewPoint&) = default;
};

// One row of the table: what the answer key fills in for one pass.
struct TWorksheetRow {
    long long Pass = 0;
    TPoint Taken;
    std::optional<TPoint> LinksTo; // none for the start
    std::vector<TNewPoint> NewPoints;
    bool bTookEnd = false; // the pass took the end and tested no neighbour

    friend bool operator==(const TWorksheetRow&, const TWorksheetRow&) = default;
};

// Everything both copies show of a replay's first passes.
struct TWorksheetFacts {
    std::vector<TWorksheetRow> Rows; // passes 1, 2, ... in order
    TPoint Start;
    TPoint End;
    TSearchStop Stop = TSearchStop::Running; // Running when the search ran past the last row
    // The part shown, in canvas coordinates: every grid point the passes take, test or stand next
    // to, with half a grid step beyond, so that each of their discs shows whole.
    QRect Crop;
    // That part of the picture before the first pass and after the last row's, one pixel a pixel;
    // white where it lies outside the drawing field, which reads as free.
    QImage Before;
    QImage After;
};

// The facts of Replay's first Passes passes (at least 1; all it ran when it ran fewer). Moves
// Replay through them and back to the step it stood at.
TWorksheetFacts WorksheetFacts(TSearchReplay& Replay, int Passes);
