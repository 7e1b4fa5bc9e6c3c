#pragma once

#include "Canvas.h"

// What one pass found about one neighbour of the point it took.
struct TNeighbourTest {
    TPoint Point;
    TColor Pixel = clInvalid; // what the canvas read there
    int OpenIndex = -1;       // where it already waited in OpenList, or -1
    int ClosedIndex = -1;     // where it was already closed, or -1
    int PlacedAt = -1;        // the OpenList index it was placed at, or -1 when passed over
};

// Told what a search does as it does it, for showing a search step by step; the search runs the
// same code with or without one.
class TPassObserver {
public:
    virtual ~TPassObserver() = default;
    // A pass took ClosedList.back() and drew its square with Brush; its neighbours follow.
    virtual void PassBegun(TColor Brush) = 0;
    // The pass tested one neighbour, in direction order.
    virtual void NeighbourTested(const TNeighbourTest& Test) = 0;
    // The route drew a disc at P labelled Label.
    virtual void RouteDisc(TPoint P, int Label) = 0;
};
