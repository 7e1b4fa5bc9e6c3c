#pragma once

#include "Marks.h"
#include "PathSearch.h"

// What a click in the start or the end mode does, at client pixel (X, Y): the point moves to the
// nearest grid point and its marker is drawn there, the brush keeping the marker's colour.

inline void PlaceStart(TPathSearch& Search, TCanvas& Canvas, int X, int Y) {
    Search.ptStart = {TPathSearch::iFixPoint(X), TPathSearch::iFixPoint(Y)};
    DrawMarker(Canvas, Search.ptStart, clBlack);
}

inline void PlaceEnd(TPathSearch& Search, TCanvas& Canvas, int X, int Y) {
    Search.ptEnd = {TPathSearch::iFixPoint(X), TPathSearch::iFixPoint(Y)};
    DrawMarker(Canvas, Search.ptEnd, clYellow);
}
