#pragma once

#include "Canvas.h"
#include "PassObserver.h"
#include "Points.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TObject; // click senders; never looked at

// Where a search stands between passes.
enum class TSearchStop {
    Running,        // another pass may run
    EndReached,     // the last pass took ptEnd
    NothingWaiting, // OpenList ran empty
    TooManyWaiting, // 160 or more points waited in OpenList
};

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
    // Places P in OpenList after the last entry that lies farther from ptEnd (index 0 if none);
    // returns the index it took.
    int InsertByDistance(TPoint P);

    // Runs one whole search from ptStart toward ptEnd, drawing as it goes, then traces the route.
    void Button1Click(TObject* Sender);
    // Draws the route from the last closed point back toward the root in red.
    void Button2Click(TObject* Sender);

    // Empties both lists and puts ptStart in OpenList: the search before its first pass.
    void BeginPasses();
    // Runs passes until the search stops or MaxPasses more have run, drawing as Button1Click
    // does; returns where it then stands. Button1Click is BeginPasses, every pass, Button2Click.
    TSearchStop RunPasses(long long MaxPasses);
    // The passes run since BeginPasses.
    long long Passes() const { return iPasses; }
    // Where the search stood when its last run of passes ended.
    TSearchStop Stopped() const { return Stop; }
    // Where a search stands between passes, to come back to later in the same run.
    struct TPassState {
        std::vector<TPoint> OpenList;
        std::size_t ClosedCount = 0; // ClosedList only grows within a run
        int Found = 0;
        long long Passes = 0;
        TSearchStop Stop = TSearchStop::Running;
    };
    TPassState PassState() const;
    // Back to State, taken since the last BeginPasses: the lists and the counts as they were.
    void RestorePassState(const TPassState& State);
    // Told about every pass and route disc while set; null, the default, tells no one.
    TPassObserver* Observer = nullptr;

private:
    TCanvas& Canvas;
    int iFound = 0;        // points found since BeginPasses: the last disc's label
    long long iPasses = 0; // passes run since BeginPasses
    TSearchStop Stop = TSearchStop::Running;
};
