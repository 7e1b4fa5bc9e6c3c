#pragma once

#include "BlockedGrid.h"
#include "PathSearch.h"
#include "Points.h"
#include "StepLength.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The searches that count the steps they walk, beside this program's greedy one.
enum class TCountingKind {
    BreadthFirst, // every step costs 1
    Dijkstra,     // straight steps 1, diagonal steps the square root of 2
    AStar,        // as Dijkstra, taking first the least cost plus the octile distance to the end
};

// Where a point stands in a search after some passes.
enum class TPointState { NotFound, Waiting, Taken };

// One search that counts its steps, run to its end on a blocked grid when made, keeping when each
// point was found, lowered and taken, so that its state after any number of passes is read back
// without running it again. The rules are the greedy search's: the same eight directions in the
// same order (GridSteps.h), a point is blocked exactly when the grid says so, the start is never
// tested, and among equal keys the point found first is taken first. It runs until it takes the
// end or nothing is left waiting; the grid's box confines it.
class TCountingSearch {
public:
    // Runs Kind from Start toward End over Grid, which must hold Start and outlive this object.
    TCountingSearch(const TBlockedGrid& Grid, TCountingKind Kind, TPoint Start, TPoint End);

    TCountingKind Kind() const { return Which; }
    const TBlockedGrid& Grid() const { return Points; }
    // The passes run to its end: one point taken each.
    long long Passes() const { return static_cast<long long>(Taken.size()); }
    // EndReached or NothingWaiting.
    TSearchStop Stop() const { return Stopped; }
    // The grid index taken by each pass, pass 1 first.
    const std::vector<std::uint32_t>& TakenOrder() const { return Taken; }
    // The grid indexes in the order they were found, the start first.
    const std::vector<std::uint32_t>& FoundOrder() const { return Found; }
    // Points found by the end of pass Step (the start counts as found before pass 1).
    std::size_t FoundAfter(long long Step) const;
    // Points waiting after Step passes.
    std::size_t WaitingAfter(long long Step) const;
    // Points taken after Step passes.
    std::size_t TakenAfter(long long Step) const;
    // The state of grid point Index after Step passes.
    TPointState StateAfter(std::size_t Index, long long Step) const;
    // The cost from the start of grid point Index as it stood after Step passes: steps for
    // breadth-first, lengths for the others (A*'s without its estimate); meaningful once found.
    TStepLength CostAfter(std::size_t Index, long long Step) const;
    // The route from the end back to the start, when the end was taken; empty otherwise.
    const std::vector<TPoint>& Route() const { return RoutePoints; }
    // Its length with straight steps 1 and diagonal steps the square root of 2.
    TStepLength RouteLength() const { return Length; }

private:
    // A cost within a box: its steps fit 32 bits, which halves what each point keeps.
    struct TShortLength {
        std::int32_t Straight = 0;
        std::int32_t Diagonal = 0;
        TShortLength() = default;
        TShortLength(TStepLength L)
            : Straight(static_cast<std::int32_t>(L.Straight))
            , Diagonal(static_cast<std::int32_t>(L.Diagonal)) {}
        operator TStepLength() const { return {Straight, Diagonal}; }
    };
    struct TPointFacts {
        std::int32_t FoundPass = -1; // the pass that found it, 0 for the start, -1 never
        std::int32_t TakenPass = -1; // the pass that took it, -1 never
        std::int32_t Parent = -1;    // the grid index it was last reached from
        std::uint32_t Order = 0;     // its place in FoundOrder: the ties' order
        TShortLength FirstCost;      // the cost it was found with
        TShortLength Cost;           // the cost it ended with
    };
    // A cost lowered while its point waited.
    struct TLowered {
        std::uint32_t Point = 0;
        std::int32_t Pass = 0;
        TStepLength Cost;
    };
    void Run();
    // The cost of a step in direction D, by kind.
    TStepLength StepCost(std::size_t D) const;
    // The octile distance to the end for A*, nothing for the others.
    TStepLength Estimate(TPoint P) const;

    const TBlockedGrid& Points;
    TCountingKind Which = TCountingKind::BreadthFirst;
    TPoint Start;
    TPoint End;
    TSearchStop Stopped = TSearchStop::Running;
    std::vector<TPointFacts> Facts;
    std::vector<std::uint32_t> Taken;
    std::vector<std::uint32_t> Found;
    std::vector<std::uint32_t> FoundByPass; // FoundAfter(k) for k = 0..Passes()
    std::vector<TLowered> Lowered;
    std::vector<TPoint> RoutePoints;
    TStepLength Length;
};
