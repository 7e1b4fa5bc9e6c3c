#pragma once

#include "Canvas.h"

#include <optional>

// The fewest steps and the shortest length (straight steps 1, diagonal steps the square root of
// 2) from Start to End over the grid points from TopLeft to BottomRight on the lattice through
// Start, a point blocked exactly when Canvas shows pure black there and the start never: counted
// here, by a plain breadth-first walk and a plain Dijkstra over floating-point lengths, apart from
// the program's own searches, so that they can be checked against it.
struct TShortestRoutes {
    std::optional<long long> FewestSteps; // none when End cannot be reached
    std::optional<long double> ShortestLength;
};
TShortestRoutes ShortestRoutes(const TCanvas& Canvas, TPoint Start, TPoint End, TPoint TopLeft,
                               TPoint BottomRight);
