#pragma once

#include "BlockedGrid.h"
#include "CountingSearch.h"
#include "RasterCanvas.h"
#include "SearchReplay.h"
#include "StepLength.h"

#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

// The four searches of one recorded click side by side, moved together: this program's search as
// its replay shows it, and breadth-first, Dijkstra and A* on the picture as it stood when "Search"
// was pressed, confined to the grid points of the box that holds the client area then and every
// point this program's search listed, grown by one grid step.
class TComparison {
public:
    // The three searches that count their steps, in the order the window shows them.
    static constexpr std::array<TCountingKind, 3> Kinds{
        TCountingKind::BreadthFirst, TCountingKind::Dijkstra, TCountingKind::AStar};

    // Reads Replay, which must outlive this object: its step-0 picture and what each of its passes
    // found, running it through once; then runs the three to their ends and leaves Replay at the
    // step it stood at.
    explicit TComparison(TSearchReplay& Replay);
    // The three searches hold on to the grid.
    TComparison(const TComparison&) = delete;
    TComparison& operator=(const TComparison&) = delete;

    const TSearchReplay& Greedy() const { return Replay; }
    // Boxes of more grid points are not searched: the three would walk them all, some 30 bytes a
    // point each, and a box grows that large only when a point lies thousands of pixels outside
    // the window (a window filling a 3840 x 2160 screen, with every point its search can list
    // outside it, holds under 50,000).
    static constexpr long long MostBoxPoints = 250'000;
    // The grid points of the box, as BoxAround gives them.
    long long BoxPoints() const { return BoxCount; }
    // Whether the three ran: false when the box holds more than MostBoxPoints points.
    bool bRan() const { return !Searches.empty(); }

    // The box, empty when the three did not run.
    const TBlockedGrid& Grid() const { return Points; }
    // One of the three; only when they ran.
    const TCountingSearch& Counting(TCountingKind Kind) const {
        return Searches[static_cast<std::size_t>(Kind)];
    }
    // The picture as it stood when "Search" was pressed, which the three read.
    const QImage& StepZeroPicture() const { return StepZero.Picture(); }

    // The step all four stand at, and the last one: where the slowest of them has its end.
    long long Step() const { return At; }
    long long LastStep() const { return Last; }
    // Moves all four to Step, clamped to 0..LastStep(): the replay to its own last step at most,
    // the others to their state after Step passes.
    void Seek(long long Step) { Replay.Seek(Aim(Step)); }
    // Moves the three to Step as Seek does and gives the step the replay is to be moved to for it,
    // leaving the move to whoever moves the replay; FollowReplay then keeps Step.
    long long Aim(long long Step);
    // Takes the step the replay now stands at, after it moved; stays past the replay's last step
    // while the replay stands there.
    void FollowReplay();

    // This program's search at its end: its ClosedList, its route along the links (end first) and
    // its route along "who found whom", each point back to the point whose pass found it.
    const std::vector<TPathNode>& GreedyClosed() const { return FinalClosed; }
    std::size_t GreedyWaitingAtEnd() const { return FinalWaiting; }
    const std::vector<TPoint>& GreedyRoute() const { return LinkRoute; }
    const std::vector<TPoint>& FoundByRoute() const { return FinderRoute; }
    // The ClosedList index whose pass found P, or -1 for the start and points never found.
    int FinderOf(TPoint P) const;
    // Grid points this program's search read as black though they were free at step 0: its own
    // marks, labels long enough to reach them, blocked them.
    const std::vector<TPoint>& BlockedByOwnMarks() const { return OwnMarks; }
    // What panel Index shows at this step (0 this program's search, then Kinds in order): the
    // points taken, the points waiting, and the route when it is shown (null before it is).
    struct TPanelPoints {
        std::vector<TPoint> Taken;
        std::vector<TPoint> Waiting;
        const std::vector<TPoint>* Route = nullptr;
    };
    void PanelPoints(std::size_t Index, TPanelPoints& Points) const;
    // The shortest route's length, Dijkstra's, when the end can be reached within the box.
    std::optional<TStepLength> Shortest() const;

private:
    TSearchReplay& Replay;
    long long At = 0;
    TRasterCanvas StepZero;
    std::vector<TPathNode> FinalClosed;
    std::size_t FinalWaiting = 0;
    std::unordered_map<std::uint64_t, int> Finder; // by packed point
    std::vector<TPoint> OwnMarks;
    std::vector<TPoint> LinkRoute;
    std::vector<TPoint> FinderRoute;
    TBlockedGrid Points;
    std::vector<TCountingSearch> Searches;
    long long BoxCount = 0;
    long long Last = 0;
};

// The length of a route through neighbouring grid points, straight steps 1 and diagonal steps the
// square root of 2.
TStepLength RouteLength(const std::vector<TPoint>& Route);
