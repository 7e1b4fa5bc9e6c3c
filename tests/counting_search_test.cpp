// The searches that count their steps, on blocked points with known answers: no Qt is loaded into
// this test.
#include "BlockedGrid.h"
#include "BlockedPoints.h"
#include "CountingSearch.h"
#include "GridSteps.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr TStepLength Straight(std::int64_t N) {
    return {N, 0};
}
constexpr TStepLength Diagonal(std::int64_t N) {
    return {0, N};
}

// A scene on a 600 x 420 client area: its blocked points, start, end, and what each of the three
// searches must find there, worked out by hand.
struct TSceneCase {
    const char* Name;
    TPoint Start;
    TPoint End;
    std::vector<std::pair<TPoint, TPoint>> Walls; // blocked from the first to the second point
    bool bReached = true;
    std::int64_t FewestSteps = 0; // breadth-first's route
    TStepLength Shortest;         // Dijkstra's and A*'s route
    // A diagonal step of every route passes between two blocked points.
    bool bThroughDiagonalWall = false;

    friend void PrintTo(const TSceneCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// The end boxed in by a closed ring of blocked points.
const std::vector<std::pair<TPoint, TPoint>> RingAround390_210{{{330, 150}, {450, 150}},
                                                               {{450, 150}, {450, 270}},
                                                               {{450, 270}, {330, 270}},
                                                               {{330, 270}, {330, 150}}};

const TSceneCase Scenes[] = {
    {"OpenFieldStraight", {90, 90}, {390, 90}, {}, true, 10, Straight(10), false},
    {"OpenFieldDiagonal", {90, 90}, {390, 390}, {}, true, 10, Diagonal(10)},
    {"OpenFieldMixed", {90, 90}, {390, 210}, {}, true, 10, Straight(6) + Diagonal(4)},
    // A wall at X = 240 from above the client area down to Y = 300: round its foot at Y = 330.
    {"StraightWall",
     {90, 150},
     {390, 150},
     {{{240, -30}, {240, 300}}},
     true,
     12,
     Straight(2) + Diagonal(10)},
    // A wall along X + Y = 300 (grid units 10) between (3, 3) and (7, 7): the diagonal straight
    // through it is blocked at (150, 150), but a diagonal step passes between two of its points.
    {"DiagonalWall",
     {90, 90},
     {210, 210},
     {{{0, 300}, {300, 0}}},
     true,
     5,
     Straight(2) + Diagonal(3),
     true},
    {"UnreachableEnd", {90, 90}, {390, 210}, RingAround390_210, false, 0, {}},
    {"StartOnTheEnd", {150, 150}, {150, 150}, {}, true, 0, {}, false},
};

class Scene : public testing::TestWithParam<std::tuple<TSceneCase, TCountingKind>> {
protected:
    TBlockedPoints Picture;
    const TSceneCase& Case = std::get<0>(GetParam());
    const TCountingKind Kind = std::get<1>(GetParam());

    TBlockedGrid Grid() {
        for (const auto& [A, B] : Case.Walls) {
            Picture.Wall(A, B);
        }
        return TBlockedGrid::AroundClientArea(Picture, Case.Start, 600, 420, {});
    }
};

std::string KindName(TCountingKind Kind) {
    switch (Kind) {
    case TCountingKind::BreadthFirst:
        return "BreadthFirst";
    case TCountingKind::Dijkstra:
        return "Dijkstra";
    case TCountingKind::AStar:
        return "AStar";
    }
    return "";
}

bool AreNeighbours(TPoint A, TPoint B) {
    return std::abs(A.X - B.X) <= 30 && std::abs(A.Y - B.Y) <= 30 && !(A == B);
}

TEST_P(Scene, FindsTheRouteWorkedOutByHand) {
    const TBlockedGrid Points = Grid();
    const TCountingSearch Search(Points, Kind, Case.Start, Case.End);
    if (!Case.bReached) {
        EXPECT_EQ(Search.Stop(), TSearchStop::NothingWaiting);
        EXPECT_TRUE(Search.Route().empty());
        for (const std::uint32_t Index : Search.TakenOrder()) {
            EXPECT_FALSE(Points.PointOf(Index) == Case.End);
        }
        return;
    }
    ASSERT_EQ(Search.Stop(), TSearchStop::EndReached);
    const std::vector<TPoint>& Route = Search.Route();
    ASSERT_FALSE(Route.empty());
    EXPECT_EQ(Route.front(), Case.End);
    EXPECT_EQ(Route.back(), Case.Start);
    bool bThrough = false;
    for (std::size_t i = 1; i < Route.size(); ++i) {
        EXPECT_TRUE(AreNeighbours(Route[i - 1], Route[i])) << "step " << i;
        EXPECT_FALSE(Points.bBlocked(Points.IndexOf(Route[i - 1]))) << "step " << i;
        const TPoint Corner1{Route[i - 1].X, Route[i].Y};
        const TPoint Corner2{Route[i].X, Route[i - 1].Y};
        bThrough = bThrough || (Points.bBlocked(Points.IndexOf(Corner1)) &&
                                Points.bBlocked(Points.IndexOf(Corner2)));
    }
    EXPECT_EQ(static_cast<std::int64_t>(Route.size()) - 1, Search.RouteLength().Steps());
    EXPECT_EQ(bThrough, Case.bThroughDiagonalWall);
    if (Kind == TCountingKind::BreadthFirst) {
        EXPECT_EQ(Search.RouteLength().Steps(), Case.FewestSteps);
    } else {
        EXPECT_EQ(Search.RouteLength(), Case.Shortest);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Scene,
                         testing::Combine(testing::ValuesIn(Scenes),
                                          testing::Values(TCountingKind::BreadthFirst,
                                                          TCountingKind::Dijkstra,
                                                          TCountingKind::AStar)),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) + "_" +
                                    KindName(std::get<1>(Info.param));
                         });

// A run's state after each number of passes ---------------------------------------------------

struct TPassCase {
    const char* Name;
    TCountingKind Kind;
    long long Step;
    std::size_t Taken;
    std::size_t Waiting;
    TPoint Last; // the point the last pass took; unused at step 0

    friend void PrintTo(const TPassCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class AfterPasses : public testing::TestWithParam<TPassCase> {};

// From (150, 150) toward (450, 150) in an open field.
TEST_P(AfterPasses, StandsWhereItsPassesLeftIt) {
    const TPassCase& Case = GetParam();
    const TBlockedPoints Picture;
    const TBlockedGrid Points = TBlockedGrid::AroundClientArea(Picture, {150, 150}, 600, 420, {});
    const TCountingSearch Search(Points, Case.Kind, {150, 150}, {450, 150});
    EXPECT_EQ(Search.TakenAfter(Case.Step), Case.Taken);
    EXPECT_EQ(Search.WaitingAfter(Case.Step), Case.Waiting);
    std::size_t Waiting = 0;
    std::size_t Taken = 0;
    for (std::size_t i = 0; i < Points.Count(); ++i) {
        Waiting += Search.StateAfter(i, Case.Step) == TPointState::Waiting;
        Taken += Search.StateAfter(i, Case.Step) == TPointState::Taken;
    }
    EXPECT_EQ(Waiting, Case.Waiting);
    EXPECT_EQ(Taken, Case.Taken);
    if (Case.Step > 0) {
        EXPECT_EQ(Points.PointOf(Search.TakenOrder()[Case.Taken - 1]), Case.Last);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AfterPasses,
    testing::Values(
        TPassCase{"BeforeAnyPassTheStartWaits", TCountingKind::BreadthFirst, 0, 0, 1, {}},
        TPassCase{"TheFirstPassTakesTheStart", TCountingKind::Dijkstra, 1, 1, 8, {150, 150}},
        // All eight cost 1 to breadth-first: the first found, to the right, goes first, and
        // finds the three points beyond it.
        TPassCase{
            "BreadthFirstTiesGoInTheOrderFound", TCountingKind::BreadthFirst, 2, 2, 10, {180, 150}},
        // Up is found before left; both cost 1, the diagonals more. Each of the four straight
        // neighbours finds three points: 1 + 8 + 4 * 3 found, 5 taken.
        TPassCase{"DijkstraTakesStraightStepsBeforeDiagonals",
                  TCountingKind::Dijkstra,
                  5,
                  5,
                  16,
                  {120, 150}},
        // Each point ahead keeps the key 10, and a step aside costs more: A* walks straight to
        // the end, ten steps away, each of the nine points between finding three new ones:
        // 1 + 8 + 9 * 3 found, 11 taken.
        TPassCase{"AStarWalksStraightToTheEnd", TCountingKind::AStar, 11, 11, 25, {450, 150}},
        TPassCase{"PastItsEndItStaysThere", TCountingKind::AStar, 1000, 11, 25, {450, 150}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CostAfter, IsTheCostFoundWithUntilLowered) {
    const TBlockedPoints Picture;
    const TBlockedGrid Points = TBlockedGrid::AroundClientArea(Picture, {150, 150}, 600, 420, {});
    const TCountingSearch Search(Points, TCountingKind::Dijkstra, {150, 150}, {450, 150});
    EXPECT_EQ(Search.CostAfter(Points.IndexOf({180, 180}), 1), Diagonal(1));
    EXPECT_EQ(Search.CostAfter(Points.IndexOf({240, 150}), 100), Straight(3));
    EXPECT_EQ(Search.CostAfter(Points.IndexOf({150, 150}), 0), TStepLength{});
}

// The box and its blocked points -------------------------------------------------------------

TEST(BlockedGrid, HoldsTheClientAreaAndTheListedPointsGrownByOneStep) {
    const TBlockedPoints Picture;
    const TBlockedGrid Points =
        TBlockedGrid::AroundClientArea(Picture, {90, 90}, 100, 70, {{-300, 60}, {90, 900}});
    EXPECT_EQ(Points.TopLeft(), (TPoint{-330, -30}));
    EXPECT_EQ(Points.BottomRight(), (TPoint{120, 930}));
    EXPECT_TRUE(Points.bHolds({-330, 930}));
    EXPECT_FALSE(Points.bHolds({-360, 930}));
    EXPECT_FALSE(Points.bHolds({150, 930}));
    EXPECT_FALSE(Points.bHolds({100, 90}));
    EXPECT_EQ(Points.PointOf(Points.IndexOf({-300, 60})), (TPoint{-300, 60}));
}

TEST(BlockedGrid, BlocksExactlyThePureBlackPointsAndNeverReadsTheStart) {
    TBlockedPoints Picture;
    Picture.Block({90, 90});
    Picture.Block({120, 90});
    const TBlockedGrid Points = TBlockedGrid::AroundClientArea(Picture, {90, 90}, 300, 300, {});
    EXPECT_FALSE(Points.bBlocked(Points.IndexOf({90, 90})));
    EXPECT_TRUE(Points.bBlocked(Points.IndexOf({120, 90})));
    EXPECT_FALSE(Points.bBlocked(Points.IndexOf({150, 90})));
}

// Exact lengths ---------------------------------------------------------------------------------

struct TLengthCase {
    const char* Name;
    TStepLength A;
    TStepLength B;
    bool bAShorter;

    friend void PrintTo(const TLengthCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class Lengths : public testing::TestWithParam<TLengthCase> {};

TEST_P(Lengths, CompareExactly) {
    EXPECT_EQ(bShorter(GetParam().A, GetParam().B), GetParam().bAShorter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lengths,
    testing::Values(TLengthCase{"EqualIsNotShorter", {3, 2}, {3, 2}, false},
                    TLengthCase{"SevenStraightUnderFiveDiagonal", {7, 0}, {0, 5}, true},
                    TLengthCase{"FiveDiagonalOverSevenStraight", {0, 5}, {7, 0}, false},
                    // 99 against 98.9949...: a close call the integers still decide.
                    TLengthCase{"SeventyDiagonalUnderNinetyNine", {0, 70}, {99, 0}, true},
                    TLengthCase{"MoreOfBothIsLonger", {4, 4}, {3, 3}, false},
                    TLengthCase{"TwoDiagonalsUnderThreeStraight", {2, 3}, {5, 1}, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(OctileDistance, TakesTheDiagonalsFirst) {
    EXPECT_EQ(OctileDistance(10, -4), Straight(6) + Diagonal(4));
    EXPECT_EQ(OctileDistance(-3, -3), Diagonal(3));
    EXPECT_EQ(OctileDistance(0, 0), TStepLength{});
}

} // namespace
