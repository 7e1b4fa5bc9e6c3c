/*
 * Runs one search over a blocked grid inside the constructor and records by pass when each point
 * was found, lowered and taken; the query methods then read those records without searching. The
 * three kinds share one loop and differ only in StepCost and Estimate, whose sums order the heap.
 * Grid indexes tie the records together: Facts is indexed by them, and Taken, Found and Lowered
 * hold them.
 */
#include "CountingSearch.h"

#include "GridSteps.h"

#include <algorithm>
#include <queue>

namespace {

// A waiting entry: its key, its place in the order of finding, and its point. A point whose cost
// is lowered is listed again; the entry left behind is passed over when it comes up.
struct TEntry {
    // Cost plus Estimate, so under A* it can differ from the cost and cannot show by itself
    // whether the entry is out of date.
    TStepLength Key;
    std::uint32_t Order = 0;
    std::uint32_t Point = 0;
    std::int32_t CostStraight = 0; // the cost it was listed with, in 32 bits as the points keep it
    std::int32_t CostDiagonal = 0;

    TStepLength Cost() const { return {CostStraight, CostDiagonal}; }
};

// Orders the heap so that its top has the least key, and of equal keys the point found first.
struct TLater {
    bool operator()(const TEntry& A, const TEntry& B) const {
        if (bShorter(B.Key, A.Key)) {
            return true;
        }
        if (bShorter(A.Key, B.Key)) {
            return false;
        }
        return A.Order > B.Order;
    }
};

} // namespace

TCountingSearch::TCountingSearch(const TBlockedGrid& Grid, TCountingKind Kind, TPoint Start,
                                 TPoint End)
    : Points(Grid)
    , Which(Kind)
    , Start(Start)
    , End(End) {
    Run();
}

TStepLength TCountingSearch::StepCost(std::size_t D) const {
    const bool bDiagonal = Steps[D].dX != 0 && Steps[D].dY != 0;
    // Outside breadth-first, straight and diagonal steps are counted apart: two straight steps and
    // one diagonal sum to {2, 1}.
    if (Which == TCountingKind::BreadthFirst || !bDiagonal) {
        return {1, 0};
    }
    return {0, 1};
}

TStepLength TCountingSearch::Estimate(TPoint P) const {
    if (Which != TCountingKind::AStar) {
        return {};
    }
    // The gap is widened to 64 bits before subtracting, then turned from pixels into grid steps:
    // 90 pixels are 3 steps.
    return OctileDistance((static_cast<std::int64_t>(End.X) - P.X) / 30,
                          (static_cast<std::int64_t>(End.Y) - P.Y) / 30);
}

void TCountingSearch::Run() {
    Facts.assign(Points.Count(), {});
    std::priority_queue<TEntry, std::vector<TEntry>, TLater> Waiting;
    const std::uint32_t First = static_cast<std::uint32_t>(Points.IndexOf(Start));
    // The start's Cost stays at its zero default, matching the zeros in its entry below; otherwise
    // that entry would be passed over as out of date.
    Facts[First].FoundPass = 0;
    Found.push_back(First);
    FoundByPass.push_back(1);
    Waiting.push({Estimate(Start), 0, First, 0, 0});

    while (true) {
        // Entries left behind by a lowered cost, and points taken already, are no pass.
        while (!Waiting.empty() &&
               (Facts[Waiting.top().Point].TakenPass >= 0 ||
                !(Waiting.top().Cost() == TStepLength(Facts[Waiting.top().Point].Cost)))) {
            // A point listed at {3, 0} and since lowered to {1, 1} no longer matches its older
            // entry, which is dropped here.
            Waiting.pop();
        }
        if (Waiting.empty()) {
            Stopped = TSearchStop::NothingWaiting;
            break;
        }
        const TEntry Next = Waiting.top();
        Waiting.pop();
        const auto Pass = static_cast<std::int32_t>(Taken.size() + 1);
        Taken.push_back(Next.Point);
        TPointFacts& Here = Facts[Next.Point];
        Here.TakenPass = Pass;
        const TPoint P = Points.PointOf(Next.Point);
        if (P == End) {
            Stopped = TSearchStop::EndReached;
            // Added on this exit too, so FoundByPass has one entry more than Taken however the
            // loop ends.
            FoundByPass.push_back(static_cast<std::uint32_t>(Found.size()));
            break;
        }
        for (std::size_t D = 0; D < Steps.size(); ++D) {
            const TPoint N = Neighbour(P, Steps[D]);
            if (!Points.bHolds(N)) {
                continue;
            }
            const std::size_t Index = Points.IndexOf(N);
            TPointFacts& There = Facts[Index];
            // A taken point is final: its cost and parent are not touched again, which keeps the
            // parent chain free of loops.
            if (There.TakenPass >= 0 || Points.bBlocked(Index)) {
                continue;
            }
            const TStepLength Cost = TStepLength(Here.Cost) + StepCost(D);
            if (There.FoundPass < 0) {
                There.FoundPass = Pass;
                There.Order = static_cast<std::uint32_t>(Found.size());
                There.FirstCost = Cost;
                Found.push_back(static_cast<std::uint32_t>(Index));
            } else if (bShorter(Cost, TStepLength(There.Cost))) {
                Lowered.push_back({static_cast<std::uint32_t>(Index), Pass, Cost});
            } else {
                continue;
            }
            // Order stays as first set when a cost is lowered, so the new entry still ties by when
            // its point was found.
            There.Cost = Cost;
            There.Parent = static_cast<std::int32_t>(Next.Point);
            Waiting.push({Cost + Estimate(N), There.Order, static_cast<std::uint32_t>(Index),
                          static_cast<std::int32_t>(Cost.Straight),
                          static_cast<std::int32_t>(Cost.Diagonal)});
        }
        FoundByPass.push_back(static_cast<std::uint32_t>(Found.size()));
    }

    if (Stopped == TSearchStop::EndReached) {
        // Among found points only the start keeps Parent at -1, so the walk ends after adding it.
        for (std::int32_t i = static_cast<std::int32_t>(Taken.back()); i >= 0;
             i = Facts[static_cast<std::size_t>(i)].Parent) {
            RoutePoints.push_back(Points.PointOf(static_cast<std::size_t>(i)));
        }
        for (std::size_t i = 1; i < RoutePoints.size(); ++i) {
            const bool bDiagonal = RoutePoints[i].X != RoutePoints[i - 1].X &&
                                   RoutePoints[i].Y != RoutePoints[i - 1].Y;
            // Measured from the points and not from Cost, since breadth-first counts a diagonal as
            // {1, 0}.
            Length = Length + (bDiagonal ? TStepLength{0, 1} : TStepLength{1, 0});
        }
    }
}

std::size_t TCountingSearch::FoundAfter(long long Step) const {
    // FoundByPass starts with the start's own count, so Last is at least 0.
    const auto Last = static_cast<long long>(FoundByPass.size()) - 1;
    return FoundByPass[static_cast<std::size_t>(std::clamp(Step, 0LL, Last))];
}

std::size_t TCountingSearch::TakenAfter(long long Step) const {
    return static_cast<std::size_t>(std::clamp(Step, 0LL, Passes()));
}

std::size_t TCountingSearch::WaitingAfter(long long Step) const {
    return FoundAfter(Step) - TakenAfter(Step);
}

TPointState TCountingSearch::StateAfter(std::size_t Index, long long Step) const {
    const TPointFacts& F = Facts[Index];
    // Tested before FoundPass, as a taken point has both set; the check against 0 keeps the -1 of
    // an untaken point from counting as an early pass.
    if (F.TakenPass >= 0 && F.TakenPass <= Step) {
        return TPointState::Taken;
    }
    if (F.FoundPass >= 0 && F.FoundPass <= Step) {
        return TPointState::Waiting;
    }
    return TPointState::NotFound;
}

TStepLength TCountingSearch::CostAfter(std::size_t Index, long long Step) const {
    TStepLength Cost = TStepLength(Facts[Index].FirstCost);
    for (const TLowered& L : Lowered) {
        if (L.Point == Index && L.Pass <= Step) {
            Cost = L.Cost; // lowered costs only fall, in pass order
        }
    }
    return Cost;
}
