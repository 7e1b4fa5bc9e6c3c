#pragma once

// A frozen copy of the search as it stood before one scan of each list came to answer all of a
// pass's lookups: here every lookup scans its list from index 0 on its own. It is kept on purpose,
// unchanged, as the reference that tests compare the search with and that the benchmark times
// beside it; do not bring it up to date with search/.

#include "Canvas.h"
#include "PathSearch.h"

#include <vector>

// The search run and path trace of TPathSearch, with one scan per lookup.
class TPerLookupSearch {
public:
    // Searches and draws on Canvas, which must outlive this object.
    explicit TPerLookupSearch(TCanvas& Canvas);

    TPoint ptStart;
    TPoint ptEnd;
    // The frontier, keys not increasing toward the back; the last entry is expanded next.
    std::vector<TPoint> OpenList;
    // The expanded points in the order they were closed.
    std::vector<TPathNode> ClosedList;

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
