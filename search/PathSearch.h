#pragma once

#include "Canvas.h"
#include "Points.h"

#include <cstdint>
#include <vector>

class TObject; // click senders; never looked at

// Greedy best-first search over the 30-pixel grid. The picture is the obstacle map: a grid point
// is blocked exactly when the canvas shows pure black there. The window class derives from this.
class TPathSearch {
public:
    // Searches and draws on Canvas, which must outlive this object.
    explicit TPathSearch(TCanvas& Canvas);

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
