#pragma once

#include "Canvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An expanded grid point and the ClosedList index it links back to (-1 for the root).
struct TPathNode {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Parent = -1;
};

class TObject; // click senders; never looked at

// Greedy best-first search over the 30-pixel grid. The picture is the obstacle map: a grid point
// is blocked exactly when the canvas shows pure black there. The window class derives from this.
class TPathSearch {
public:
    // Searches and draws on Canvas, which must outlive this object.
    explicit TPathSearch(TCanvas& Canvas);

    // With this many points waiting the search gives up: a pass begins only with fewer.
    static constexpr std::size_t GiveUpWaiting = 160;
    // The most points OpenList ever holds. A pass begins with at most 159 waiting and takes one,
    // found from an expanded neighbour: that neighbour and the two points next to both were
    // listed or blocked by then, so at most 5 of its 8 neighbours are new, and 158 + 5 = 163.
    static constexpr std::size_t MostWaiting = 163;

    TPoint ptStart;
    TPoint ptEnd;
    // The frontier, keys not increasing toward the back; the last entry is expanded next.
    std::vector<TPoint> OpenList;
    // The expanded points in the order they were closed.
    std::vector<TPathNode> ClosedList;

    // The grid coordinate nearest to A; exact halves go to the even multiple of 30.
    static std::int32_t iFixPoint(std::int32_t A);
    // Index of the first entry at P, scanning from index 0, or -1.
    static int iIndexOfPoint(const std::vector<TPoint>& List, TPoint P);
    // Index of the first record at P (Parent ignored), scanning from index 0, or -1.
    static int iIndexOfPoint(const std::vector<TPathNode>& List, TPoint P);
    // True exactly when A lies strictly closer to ptEnd than B.
    bool bCloserToEnd(TPoint A, TPoint B) const;
    // Places P in OpenList after the last entry that lies farther from ptEnd (index 0 if none).
    void InsertByDistance(TPoint P);

    // Runs one whole search from ptStart toward ptEnd, drawing as it goes, then traces the route.
    void Button1Click(TObject* Sender);
    // Draws the route from the last closed point back toward the root in red.
    void Button2Click(TObject* Sender);

private:
    TCanvas& Canvas;
};
