/*
 * Sets one finished greedy replay beside three counting searches on the same step-zero picture and
 * lets one step number move all four. The constructor does the heavy work: it sweeps the replay
 * once for its lists and finders, builds the grid, runs the three and puts the replay back at its
 * step. After that, Aim and FollowReplay keep the shared step in line with the replay, which may
 * end sooner, and PanelPoints reads out what a panel shows at that step.
 */
#include "Comparison.h"

#include "Route.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Each coordinate goes through 32 unsigned bits first, so a negative Y can't spread its sign over
// X's half: (-1, 2) gives 0xFFFFFFFF00000002.
std::uint64_t Key(TPoint P) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(P.X)) << 32) |
           static_cast<std::uint32_t>(P.Y);
}

// Runs Replay through once from step 0, noting which pass found each point and which points it
// read as black, and returns the listed points with the box the three are confined to.
struct TSweep {
    std::unordered_map<std::uint64_t, int> Finder;
    std::vector<TPoint> ReadBlack;
    std::vector<TPoint> Listed;
};

// Leaves Replay at its last pass; the constructor relies on that when it copies the final lists.
TSweep Sweep(TSearchReplay& Replay) {
    TSweep Result;
    for (long long Step = 1; Step <= Replay.Passes(); ++Step) {
        Replay.Seek(Step);
        const int Taker = static_cast<int>(Replay.ClosedList().size()) - 1;
        for (const TNeighbourTest& Test : Replay.Pass().Neighbours) {
            if (Test.PlacedAt >= 0) {
                // emplace keeps the first entry, so a point met again by a later pass stays with
                // the pass that found it first.
                Result.Finder.emplace(Key(Test.Point), Taker);
            } else if (Test.Pixel == clBlack) {
                Result.ReadBlack.push_back(Test.Point);
            }
        }
    }
    for (const TPathNode& N : Replay.ClosedList()) {
        Result.Listed.push_back({N.X, N.Y});
    }
    for (const TPoint P : Replay.OpenList()) {
        Result.Listed.push_back(P);
    }
    Result.Listed.push_back(Replay.ptStart());
    return Result;
}

} // namespace

TStepLength RouteLength(const std::vector<TPoint>& Route) {
    TStepLength Length;
    for (std::size_t i = 1; i < Route.size(); ++i) {
        // (0,0), (30,0), (60,30) gives one straight and one diagonal step; a route of fewer than
        // two points has length zero.
        const bool bDiagonal = Route[i].X != Route[i - 1].X && Route[i].Y != Route[i - 1].Y;
        Length = Length + (bDiagonal ? TStepLength{0, 1} : TStepLength{1, 0});
    }
    return Length;
}

// At must be set before StepZero, whose initializer moves the replay to step 0; the last line of
// the body seeks back to At.
TComparison::TComparison(TSearchReplay& Replay)
    : Replay(Replay)
    , At(Replay.Step())
    , StepZero([&Replay] {
        Replay.Seek(0);
        return Replay.Surface(); // shares the picture until the replay draws
    }())
    , Points(StepZero, Replay.ptStart(), {0, 0}, {-1, -1}) { // an empty box until the sweep
    TSweep Found = Sweep(Replay);
    FinalClosed = Replay.ClosedList();
    FinalWaiting = Replay.OpenList().size();
    Finder = std::move(Found.Finder);
    const TBlockedGrid::TBox Box = TBlockedGrid::BoxAround(
        StepZero.ClientSize().width(), StepZero.ClientSize().height(), Found.Listed);
    BoxCount = TBlockedGrid::PointsIn(Replay.ptStart(), Box);
    if (BoxCount <= MostBoxPoints) {
        Points = TBlockedGrid(StepZero, Replay.ptStart(), Box.Min, Box.Max);
        for (const TPoint P : Found.ReadBlack) {
            // bHolds comes first, since a point read as black may lie outside the box and have no
            // index there.
            if (Points.bHolds(P) && !Points.bBlocked(Points.IndexOf(P)) &&
                std::find(OwnMarks.begin(), OwnMarks.end(), P) == OwnMarks.end()) {
                OwnMarks.push_back(P);
            }
        }
        Searches.reserve(Kinds.size());
        // Built only after Points has its final value, as the searches hold on to it. Their order
        // matters: PanelPoints picks by position, Counting by the kind's own value.
        for (const TCountingKind Kind : Kinds) {
            Searches.emplace_back(Points, Kind, Replay.ptStart(), Replay.ptEnd());
        }
    }

    if (Replay.Stop() == TSearchStop::EndReached) {
        WalkRoute(FinalClosed, [this](std::size_t i) {
            LinkRoute.push_back({FinalClosed[i].X, FinalClosed[i].Y});
        });
        LinkRoute.push_back(Replay.ptStart());
        // Goes from the end to the point whose pass found it, and so on, until a point has no
        // finder.
        for (TPoint P = Replay.ptEnd();;) {
            FinderRoute.push_back(P);
            const int By = FinderOf(P);
            if (By < 0) {
                break;
            }
            P = {FinalClosed[static_cast<std::size_t>(By)].X,
                 FinalClosed[static_cast<std::size_t>(By)].Y};
        }
    }

    Last = Replay.LastStep();
    for (const TCountingSearch& Search : Searches) {
        Last = std::max(Last, Search.Passes());
    }
    Replay.Seek(At);
}

int TComparison::FinderOf(TPoint P) const {
    const auto It = Finder.find(Key(P));
    return It == Finder.end() ? -1 : It->second;
}

std::optional<TStepLength> TComparison::Shortest() const {
    if (!bRan()) {
        return std::nullopt;
    }
    const TCountingSearch& Dijkstra = Counting(TCountingKind::Dijkstra);
    if (Dijkstra.Stop() != TSearchStop::EndReached) {
        return std::nullopt;
    }
    return Dijkstra.RouteLength();
}

// With Last 120 and a replay ending at 80, Aim(100) stores 100 and returns 80. FollowReplay then
// finds the replay at 80, as expected, and keeps 100; at 40 it would take 40.
long long TComparison::Aim(long long Step) {
    At = std::clamp<long long>(Step, 0, Last);
    return std::min(At, Replay.LastStep());
}

void TComparison::FollowReplay() {
    if (Replay.Step() != std::min(At, Replay.LastStep())) {
        At = Replay.Step();
    }
}

void TComparison::PanelPoints(std::size_t Index, TPanelPoints& Shown) const {
    Shown.Taken.clear();
    Shown.Waiting.clear();
    Shown.Route = nullptr;
    if (Index == 0) {
        for (const TPathNode& N : Replay.ClosedList()) {
            Shown.Taken.push_back({N.X, N.Y});
        }
        Shown.Waiting = Replay.OpenList();
        // When the end was not reached, this points to an empty route, not null.
        if (Replay.Step() == Replay.LastStep()) {
            Shown.Route = &LinkRoute;
        }
        return;
    }
    if (!bRan()) {
        return;
    }
    const TCountingSearch& Search = Searches[Index - 1];
    const std::size_t TakenCount = Search.TakenAfter(At);
    for (std::size_t i = 0; i < TakenCount; ++i) {
        Shown.Taken.push_back(Points.PointOf(Search.TakenOrder()[i]));
    }
    const std::size_t FoundCount = Search.FoundAfter(At);
    for (std::size_t i = 0; i < FoundCount; ++i) {
        const std::uint32_t Point = Search.FoundOrder()[i];
        // The found points include those taken since, which are left out here.
        if (Search.StateAfter(Point, At) == TPointState::Waiting) {
            Shown.Waiting.push_back(Points.PointOf(Point));
        }
    }
    if (At >= Search.Passes()) {
        Shown.Route = &Search.Route();
    }
}
