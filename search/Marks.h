#pragma once

#include "Canvas.h"
#include "PathSearch.h"

// The marks drawn on the grid, each centred on a grid point; their sizes live here only.

// The disc of a marker, a found point or a route step, in the brush as it stands.
inline void DrawDisc(TCanvas& Canvas, TPoint P) {
    Canvas.Ellipse(P.X - 15, P.Y - 15, P.X + 15, P.Y + 15);
}

// A start or end marker: the disc in Colour, which the brush keeps afterwards.
inline void DrawMarker(TCanvas& Canvas, TPoint P, TColor Colour) {
    Canvas.Brush.Color = Colour;
    DrawDisc(Canvas, P);
}

// A press in "Start Pointer" or "End Pointer" mode at client (X, Y): the grid point it snaps to,
// where its marker is drawn in Colour.
inline TPoint PlaceMarker(TCanvas& Canvas, int X, int Y, TColor Colour) {
    const TPoint P{TPathSearch::iFixPoint(X), TPathSearch::iFixPoint(Y)};
    DrawMarker(Canvas, P, Colour);
    return P;
}

// The square of an expanded point, in the brush as it stands.
inline void DrawSquare(TCanvas& Canvas, TPoint P) {
    Canvas.Rectangle(P.X - 10, P.Y - 10, P.X + 10, P.Y + 10);
}
