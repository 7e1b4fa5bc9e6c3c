#pragma once

#include "PathSearch.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

// What must hold of the two lists after any run that returned, whatever the picture, the start
// and the end: the closed records form a tree rooted at the start whose links are grid steps, no
// grid point is listed twice, and the frontier is in order and within its bound.

namespace SearchInvariants {

// The frontier's order key: the squared distance to the end, exact in 64 bits.
inline std::int64_t Key(TPoint P, TPoint End) {
    const std::int64_t dX = std::int64_t{P.X} - End.X;
    const std::int64_t dY = std::int64_t{P.Y} - End.Y;
    return dX * dX + dY * dY;
}

// Whether B is one of A's eight neighbours on the 30-pixel grid.
inline bool AreNeighbours(TPoint A, TPoint B) {
    const std::int64_t dX = std::llabs(std::int64_t{A.X} - B.X);
    const std::int64_t dY = std::llabs(std::int64_t{A.Y} - B.Y);
    return (dX == 0 || dX == 30) && (dY == 0 || dY == 30) && (dX | dY) != 0;
}

inline std::string Describe(TPoint P) {
    return "(" + std::to_string(P.X) + ", " + std::to_string(P.Y) + ")";
}

// The first invariant the lists break, in words, or empty when they keep them all.
inline std::string FirstBroken(const TPathSearch& Search) {
    const auto& Closed = Search.ClosedList;
    const auto& Open = Search.OpenList;
    if (Closed.empty()) {
        return "ClosedList is empty: the start was never closed";
    }
    if (TPoint{Closed[0].X, Closed[0].Y} != Search.ptStart || Closed[0].Parent != -1) {
        return "ClosedList[0] is " + Describe({Closed[0].X, Closed[0].Y}) + " with Parent " +
               std::to_string(Closed[0].Parent) + ", not the start " + Describe(Search.ptStart) +
               " with Parent -1";
    }
    std::set<std::pair<std::int32_t, std::int32_t>> Seen{{Closed[0].X, Closed[0].Y}};
    for (std::size_t i = 1; i < Closed.size(); ++i) {
        const TPathNode& R = Closed[i];
        const std::string Record =
            "ClosedList[" + std::to_string(i) + "] at " + Describe({R.X, R.Y});
        if (R.Parent < 0 || static_cast<std::size_t>(R.Parent) >= i) {
            return Record + " has Parent " + std::to_string(R.Parent) + ", not in 0.." +
                   std::to_string(i - 1);
        }
        const TPathNode& Parent = Closed[static_cast<std::size_t>(R.Parent)];
        if (!AreNeighbours({R.X, R.Y}, {Parent.X, Parent.Y})) {
            return Record + " is no grid neighbour of its parent at " +
                   Describe({Parent.X, Parent.Y});
        }
        if (!Seen.insert({R.X, R.Y}).second) {
            return Record + " was closed before";
        }
    }
    if (Open.size() > 163) {
        return "OpenList holds " + std::to_string(Open.size()) + " entries, more than 163";
    }
    for (std::size_t i = 0; i < Open.size(); ++i) {
        const std::string Entry = "OpenList[" + std::to_string(i) + "] at " + Describe(Open[i]);
        if (!Seen.insert({Open[i].X, Open[i].Y}).second) {
            return Entry + " is listed before, open or closed";
        }
        if (i > 0 && Key(Open[i - 1], Search.ptEnd) < Key(Open[i], Search.ptEnd)) {
            return Entry + " lies farther from the end than the entry before it";
        }
    }
    return {};
}

} // namespace SearchInvariants
