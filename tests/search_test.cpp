// The search on a recording surface: no Qt is loaded into this test.
#include "BlockedPoints.h"
#include "PathSearch.h"
#include "RecordingSurface.h"
#include "SearchInvariants.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace {

using Kind = TRecordingSurface::Kind;

// The middle of the box a square or disc was drawn in. The division is exact for the marks of a
// run, whose sides are even: a disc from 75 to 105 has its centre at 90.
TPoint Centre(const TRecordingSurface::TCall& C) {
    return {(C.First.X + C.Second.X) / 2, (C.First.Y + C.Second.Y) / 2};
}

using SearchInvariants::AreNeighbours;

// A search on its own recording surface.
struct Fixture {
    // Canvas is built on Picture and Search on Canvas, so the order of these members is also the
    // order they must be constructed in. Points blocked in Picture are the obstacles the search
    // meets.
    TBlockedPoints Picture;
    TRecordingSurface Canvas{Picture};
    TPathSearch Search{Canvas};
    TColor BrushBefore = clBtnFace; // the brush the last run started with

    // Sets the points directly, without a mouse click or rounding, so a test should pass multiples
    // of 30, as the cases here do.
    Fixture(TPoint Start, TPoint End) {
        Search.ptStart = Start;
        Search.ptEnd = End;
    }

    // One "Search" click, recorded from a fresh start.
    void Run() {
        // Must be read before the click: the run lowers the brush pass by pass and leaves it red,
        // so the starting value could not be recovered afterwards.
        BrushBefore = Canvas.Brush.Color;
        Canvas.Clear();
        Search.Button1Click(nullptr);
    }

    // Blocks the grid points from A to B, both included, in 30-pixel steps along a line.
    void Wall(TPoint A, TPoint B) { Picture.Wall(A, B); }

    // The route the trace drew, from its first disc to its last.
    std::vector<TPoint> Route() const {
        std::vector<TPoint> Points;
        for (const auto& C : Canvas.Only(Kind::Disc)) {
            // The trace draws in red, while the discs of found points carry the brush of their
            // pass. This tells them apart only if no pass has a red brush, so the route should not
            // be asked for after a run that started with red, such as a second run on the same
            // canvas.
            if (C.Brush == clRed) {
                Points.push_back(Centre(C));
            }
        }
        return Points;
    }
};

// What must hold of the lists and the drawing after any run.
void ExpectEveryRuleKept(const Fixture& F) {
    // Compared with an empty list instead of testing empty(), so that a failure prints the rules
    // that were broken.
    EXPECT_EQ(SearchInvariants::BrokenRules(F.Search, F.Canvas, F.BrushBefore),
              std::vector<std::string>{});
}

// iFixPoint -------------------------------------------------------------------------------

struct FixCase {
    const char* Name;
    std::int32_t A;
    std::int32_t Expected;

    friend void PrintTo(const FixCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class FixPoint : public testing::TestWithParam<FixCase> {};

TEST_P(FixPoint, SnapsToNearestMultipleOf30) {
    EXPECT_EQ(TPathSearch::iFixPoint(GetParam().A), GetParam().Expected);
}

// Ties go to the even multiple: 45 / 30 = 1.5 becomes 2, giving 60, and 75 / 30 = 2.5 also becomes
// 2, giving 60. At the ends of the range, 2147483647 / 30 is about 71582788.2, giving 2147483640,
// so rounding does not leave the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Table, FixPoint,
    testing::Values(FixCase{"Zero", 0, 0}, FixCase{"BelowHalfRoundsDown", 14, 0},
                    FixCase{"HalfToEvenZero", 15, 0}, FixCase{"AboveHalfRoundsUp", 16, 30},
                    FixCase{"JustBelowHalfAbove30", 44, 30}, FixCase{"HalfToEvenSixty", 45, 60},
                    FixCase{"HalfToEvenSixtyFromAbove", 75, 60}, FixCase{"AboveHalf", 76, 90},
                    FixCase{"HalfUpTo120", 105, 120}, FixCase{"HalfDownTo120", 135, 120},
                    FixCase{"NegativeHalfToZero", -15, 0}, FixCase{"NegativePastHalf", -16, -30},
                    FixCase{"NegativeHalfToEven", -45, -60},
                    FixCase{"ExactNegativeMultiple", -300, -300},
                    FixCase{"Int32Max", INT32_MAX, 2147483640},
                    FixCase{"HalfBelowInt32MaxToEven", 2147483625, 2147483640},
                    FixCase{"Int32Min", INT32_MIN, -2147483640},
                    FixCase{"HalfAboveInt32MinToEven", -2147483625, -2147483640}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The rule as a quotient rounded half to even in a 64-bit mantissa, over a sweep and at random.
TEST(FixPointOracle, AgreesWithExtendedPrecisionRounding) {
    // std::nearbyint follows the current rounding mode; it sends halves to the even neighbour only
    // in this one, so in another mode the oracle itself would be wrong.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    auto Oracle = [](std::int32_t A) {
        // A quotient that is not a tie lies at least 1/30 away from one, far more than the error
        // of the division, so it cannot be mistaken for a tie. The cast comes before the
        // multiplication, which keeps the product in exact integers.
        return static_cast<std::int32_t>(std::nearbyint(static_cast<long double>(A) / 30.0L)) * 30;
    };
    // Passes through each remainder of 30, with odd and even quotients and both signs, so ties are
    // met in either direction.
    for (std::int32_t A = -100000; A <= 100000; ++A) {
        ASSERT_EQ(TPathSearch::iFixPoint(A), Oracle(A)) << A;
    }
    // The fixed seed draws the same numbers again when the test is repeated with the same standard
    // library, so a failure can be reproduced.
    std::mt19937 Random(20261218);
    std::uniform_int_distribution<std::int32_t> Any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 200000; ++i) {
        const std::int32_t A = Any(Random);
        ASSERT_EQ(TPathSearch::iFixPoint(A), Oracle(A)) << A;
    }
}

// iIndexOfPoint -------------------------------------------------------------------------------

struct IndexCase {
    const char* Name;
    std::vector<TPathNode> List;
    TPoint P;
    int Expected;

    friend void PrintTo(const IndexCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class IndexOfPoint : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexOfPoint, FindsFirstEntryAtPointInBothLists) {
    const IndexCase& Case = GetParam();
    std::vector<TPoint> Points;
    for (const TPathNode& R : Case.List) {
        // The same points without their parents and in the same order, so both overloads must give
        // the same index.
        Points.push_back({R.X, R.Y});
    }
    EXPECT_EQ(TPathSearch::iIndexOfPoint(Case.List, Case.P), Case.Expected);
    EXPECT_EQ(TPathSearch::iIndexOfPoint(Points, Case.P), Case.Expected);
}

// The answer is the lowest matching index, or -1 when there is none. In the duplicates case (60,
// 30) stands at 1 and 3, and 1 is expected. A match needs both X and Y, and Parent is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexOfPoint,
    testing::Values(IndexCase{"EmptyListGivesMinusOne", {}, {0, 0}, -1},
                    IndexCase{"AbsentGivesMinusOne", {{0, 0, -1}, {30, 0, 0}}, {0, 30}, -1},
                    IndexCase{"SameXOtherYIsNoMatch", {{30, 0, -1}, {30, 60, 0}}, {30, 30}, -1},
                    IndexCase{"DuplicatesGiveLowestIndex",
                              {{0, 0, -1}, {60, 30, 0}, {90, 0, 0}, {60, 30, 1}},
                              {60, 30},
                              1},
                    IndexCase{"ParentPlaysNoPart", {{0, 0, -1}, {-30, -60, 7}}, {-30, -60}, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Frontier ordering ---------------------------------------------------------------------------

struct InsertCase {
    const char* Name;
    std::vector<TPoint> List;
    TPoint P;
    std::size_t ExpectedIndex;

    friend void PrintTo(const InsertCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class InsertByDistance : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertByDistance, PlacesAfterLastFartherEntry) {
    const InsertCase& Case = GetParam();
    // Insertion depends on the end point (300, 0) alone, so no run is made: the list is filled by
    // hand and one point inserted.
    Fixture F({0, 0}, {300, 0});
    F.Search.OpenList = Case.List;
    F.Search.InsertByDistance(Case.P);

    std::vector<TPoint> Expected = Case.List;
    // Builds the expected list by inserting at the given index, so the test also shows that the
    // older entries keep their order.
    Expected.insert(Expected.begin() + static_cast<std::ptrdiff_t>(Case.ExpectedIndex), Case.P);
    EXPECT_EQ(F.Search.OpenList, Expected);
}

// Keys 8100, 3600, 3600, 900 from index 0, toward the end point (300, 0).
const std::vector<TPoint> Keyed{{210, 0}, {240, 0}, {360, 0}, {270, 0}};

// (300, 60) has key 3600 and goes in front of both older entries with that key, so among equals
// the older one stays nearer the back. (210, 30) has 8100 + 900 = 9000 and goes to the front;
// (330, 30) has 900 + 900 = 1800 and fits between 3600 and 900, at index 3.
INSTANTIATE_TEST_SUITE_P(
    Table, InsertByDistance,
    testing::Values(InsertCase{"EqualKeyGoesBelowOlderEqualKeys", Keyed, {300, 60}, 1},
                    InsertCase{"FarthestGoesToFront", Keyed, {210, 30}, 0},
                    InsertCase{"EndPointItselfGoesToBack", Keyed, {300, 0}, 4},
                    InsertCase{"BetweenKeysKeepsOrder", Keyed, {330, 30}, 3},
                    InsertCase{"EmptyListGivesIndexZero", {}, {90, 90}, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CloserToEnd, StrictOnExactKeysWithUnplacedEndAtOrigin) {
    Fixture F({0, 0}, {0, 0});
    // With the end at the origin the keys are 900 and 1800. The comparison is strict, so the equal
    // keys on the next line give false.
    EXPECT_TRUE(F.Search.bCloserToEnd({30, 0}, {30, 30}));
    EXPECT_FALSE(F.Search.bCloserToEnd({30, 0}, {0, 30})); // equal keys
    EXPECT_FALSE(F.Search.bCloserToEnd({30, 30}, {30, 0}));
    // Keys 10^16 and 10^16 + 1, which a double cannot tell apart.
    EXPECT_TRUE(F.Search.bCloserToEnd({100000000, 0}, {100000000, 1}));
}

// Runs ----------------------------------------------------------------------------------------

TEST(Run, OpenFieldReachesEndAndTracesRouteToStart) {
    Fixture F({90, 90}, {510, 270});
    F.Canvas.Brush.Color = clYellow;
    F.Run();

    // The end lies 14 columns and 6 rows away. A step may be diagonal, so 14 steps are enough, and
    // with the start that makes 15 closed points.
    EXPECT_EQ(F.Search.ClosedList.size(), 15u);
    EXPECT_EQ(F.Canvas.Only(Kind::Square).size(), 15u);
    const auto Labels = F.Canvas.Only(Kind::Label);
    // The start finds 8 points, each of the 6 points reached diagonally 5 more, and each of the 7
    // points expanded after a straight step 3 more: 8 + 30 + 21 = 59. The end is not expanded. The
    // trace then adds 14 labels, one for each closed point except the start.
    ASSERT_EQ(Labels.size(), 59u + 14u);
    EXPECT_EQ(Labels[58].Text, "59");

    const std::vector<TPoint> Route = F.Route();
    ASSERT_EQ(Route.size(), 14u);
    EXPECT_EQ(Route.front(), F.Search.ptEnd);
    // The start gets no disc of its own, so the route stops one step before it. The last label
    // reads 0, the index of the start in ClosedList.
    EXPECT_TRUE(AreNeighbours(Route.back(), F.Search.ptStart));
    EXPECT_EQ(Labels.back().Text, "0");
    EXPECT_EQ(F.Canvas.Brush.Color, clRed);
    ExpectEveryRuleKept(F);
}

TEST(Run, MarksHaveTheirSizesAroundGridPoints) {
    Fixture F({90, 90}, {510, 270});
    F.Run();
    for (const auto& C : F.Canvas.Calls) {
        // Half the side of the mark: squares are 20 wide and discs 30, as wide as the grid step.
        // For other kinds of call the value is not used.
        const int Half = C.What == Kind::Square ? 10 : 15;
        if (C.What == Kind::Square || C.What == Kind::Disc) {
            EXPECT_EQ(C.Second.X - C.First.X, 2 * Half);
            EXPECT_EQ(C.Second.Y - C.First.Y, 2 * Half);
            EXPECT_EQ(Centre(C).X % 30, 0);
            EXPECT_EQ(Centre(C).Y % 30, 0);
        }
    }
}

TEST(Run, StartEqualToEndDrawsOneSquareAndNoRoute) {
    Fixture F({0, 0}, {0, 0}); // neither marker placed
    F.Run();
    // The run ends as soon as the end is closed, before it looks at neighbours, so nothing is
    // read, found or traced. The brush still turns red, as the last check shows.
    ASSERT_EQ(F.Canvas.Calls.size(), 1u);
    EXPECT_EQ(F.Canvas.Calls[0].What, Kind::Square);
    EXPECT_EQ(F.Canvas.Calls[0].First, (TPoint{-10, -10}));
    EXPECT_EQ(F.Canvas.Calls[0].Brush, clBtnFace);
    ASSERT_EQ(F.Search.ClosedList.size(), 1u);
    EXPECT_EQ(F.Search.ClosedList[0].Parent, -1);
    EXPECT_TRUE(F.Search.OpenList.empty());
    EXPECT_EQ(F.Canvas.Brush.Color, clRed);
}

TEST(Run, BoxedInStartEndsAfterOnePass) {
    Fixture F({300, 300}, {600, 300});
    // Two rows of three points and the two single ones at the sides block all eight neighbours of
    // (300, 300), so the first pass finds nothing and there is no route to draw.
    F.Wall({270, 270}, {330, 270});
    F.Wall({270, 330}, {330, 330});
    F.Picture.Block({270, 300});
    F.Picture.Block({330, 300});
    F.Run();
    EXPECT_EQ(F.Canvas.Only(Kind::Square).size(), 1u);
    EXPECT_TRUE(F.Canvas.Only(Kind::Disc).empty());
    EXPECT_TRUE(F.Search.OpenList.empty());
    EXPECT_EQ(F.Search.ClosedList.size(), 1u);
}

TEST(Run, UnreachableEndStopsAt160WaitingAndTracesFromLastClosed) {
    Fixture F({90, 90}, {600, 300});
    // The four walls form a ring two grid steps away from the end, with free points inside it that
    // the search cannot reach either.
    F.Wall({540, 240}, {660, 240});
    F.Wall({540, 360}, {660, 360});
    F.Wall({540, 270}, {540, 330});
    F.Wall({660, 270}, {660, 330});
    F.Run();

    // At least 160, not exactly: one pass can find several points and so step over the limit.
    EXPECT_GE(F.Search.OpenList.size(), 160u);
    EXPECT_EQ(F.Search.iIndexOfPoint(F.Search.ClosedList, F.Search.ptEnd), -1);
    const TPathNode& Last = F.Search.ClosedList.back();
    const std::vector<TPoint> Route = F.Route();
    ASSERT_FALSE(Route.empty());
    // As the end was not closed, the trace starts at the point closed last, and the route leads
    // from there to the start.
    EXPECT_EQ(Route.front(), (TPoint{Last.X, Last.Y}));
    EXPECT_TRUE(AreNeighbours(Route.back(), F.Search.ptStart));
    ExpectEveryRuleKept(F);
}

TEST(Run, EmptiedFrontierInClosedPocketEndsTheRun) {
    Fixture F({90, 90}, {600, 600});
    // A ring round the start, one point thick. It holds because its corners are blocked too, so a
    // diagonal step out also lands on a blocked point.
    F.Wall({30, 30}, {150, 30});
    F.Wall({30, 150}, {150, 150});
    F.Wall({30, 60}, {30, 120});
    F.Wall({150, 60}, {150, 120});
    F.Run();
    EXPECT_TRUE(F.Search.OpenList.empty());
    EXPECT_EQ(F.Search.ClosedList.size(), 9u); // the 3 x 3 inside of the pocket
    ExpectEveryRuleKept(F);
}

TEST(Run, DiagonalGapInWallLetsSearchThrough) {
    // Two wall halves meet only corner to corner between (300, 330) and (330, 300).
    Fixture F({150, 300}, {480, 300});
    // The halves reach far up and down, so that the way through the gap is much shorter than a way
    // round either end.
    F.Wall({300, -900}, {300, 300});
    F.Wall({330, 330}, {330, 1500});
    F.Run();

    // Asserted first, because a run that stops short would trace from some other point and the
    // route would say nothing about the gap.
    ASSERT_EQ(F.Search.ClosedList.back().X, F.Search.ptEnd.X);
    ASSERT_EQ(F.Search.ClosedList.back().Y, F.Search.ptEnd.Y);
    const std::vector<TPoint> Route = F.Route();
    bool Crossed = false;
    for (std::size_t i = 1; i < Route.size(); ++i) {
        // The route runs from the end back to the start, so the right side of the gap comes first.
        // The step passes between the blocked (300, 300) and (330, 330): the search looks at the
        // point it steps to, not at the corners beside the step.
        Crossed |= Route[i - 1] == TPoint{330, 300} && Route[i] == TPoint{300, 330};
    }
    EXPECT_TRUE(Crossed);
    ExpectEveryRuleKept(F);
}

TEST(Run, LabelsCountFoundPointsInDiscoveryOrder) {
    Fixture F({90, 90}, {600, 300});
    F.Wall({360, 0}, {360, 300});
    F.Run();

    int Expected = 0;
    std::set<std::pair<int, int>> Labelled;
    const auto& Calls = F.Canvas.Calls;
    // Stops at the first red call, where the trace begins and the labels take on another meaning.
    for (std::size_t i = 0; i < Calls.size() && Calls[i].Brush != clRed; ++i) {
        if (Calls[i].What != Kind::Label) {
            continue;
        }
        EXPECT_EQ(Calls[i].Text, std::to_string(++Expected));
        // Each label sits on the disc drawn just before it, at a point not labelled before.
        ASSERT_GT(i, 0u);
        EXPECT_EQ(Calls[i - 1].What, Kind::Disc);
        EXPECT_EQ(Centre(Calls[i - 1]), Calls[i].First);
        // insert reports false for a point already in the set, so a point found and labelled twice
        // fails here.
        EXPECT_TRUE(Labelled.insert({Calls[i].First.X, Calls[i].First.Y}).second);
    }
    // Makes sure the loop saw a run of some length; with no labels at all the checks inside it
    // would pass unseen.
    EXPECT_GT(Expected, 50);
    ExpectEveryRuleKept(F);
}

// Round a wall the route is long and turns; the checker follows the Parent links from the last
// record and holds each red disc's label to its record's Parent, the last reading 0.
TEST(Run, TraceLabelsEachDiscWithNextIndexTowardStart) {
    Fixture F({90, 90}, {600, 300});
    F.Wall({360, 0}, {360, 300});
    F.Run();

    EXPECT_EQ(F.Search.ClosedList.back().X, F.Search.ptEnd.X);
    EXPECT_EQ(F.Search.ClosedList.back().Y, F.Search.ptEnd.Y);
    // A straight run would need 17 steps at most from these points, so this is a floor that rules
    // out a trace cut short, not a measure of the detour.
    EXPECT_GT(F.Route().size(), 10u);
    ExpectEveryRuleKept(F);
}

struct ParentCase {
    const char* Name;
    TPoint Start;
    TPoint End;
    std::vector<std::pair<TPoint, TPoint>> Walls;

    friend void PrintTo(const ParentCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class ParentChoice : public testing::TestWithParam<ParentCase> {};

// The checker holds each Parent to the record's first closed neighbour in the neighbour order; a
// run that folds back on itself gives records several to choose from.
TEST_P(ParentChoice, ParentIsFirstClosedNeighbourInDirectionOrder) {
    Fixture F(GetParam().Start, GetParam().End);
    for (const auto& [From, To] : GetParam().Walls) {
        F.Wall(From, To);
    }
    F.Run();
    ExpectEveryRuleKept(F);
}

// The first case leads the search past the wall's foot. The second shuts the end in, so the search
// spreads over the field round the ring until it gives up and meets its own closed points again.
INSTANTIATE_TEST_SUITE_P(
    Table, ParentChoice,
    testing::Values(ParentCase{"RoundAWall", {90, 90}, {600, 300}, {{{360, 0}, {360, 300}}}},
                    ParentCase{"FoldingRoundABoxedEnd",
                               {90, 90},
                               {600, 300},
                               {{{540, 240}, {660, 240}},
                                {{540, 360}, {660, 360}},
                                {{540, 270}, {540, 330}},
                                {{660, 270}, {660, 330}}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct BrushCase {
    const char* Name;
    TColor Start;
    TColor AfterFourPasses;

    friend void PrintTo(const BrushCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class BrushPerPass : public testing::TestWithParam<BrushCase> {};

// Each completed pass lowers the brush by one; the pass that reaches the end does not.
TEST_P(BrushPerPass, LoweredByOneAfterEachCompletedPass) {
    // The end is four steps away, so five squares are drawn: four passes are completed and the
    // fifth closes the end. The fifth square therefore shows the starting brush less 4.
    Fixture F({0, 0}, {120, 0});
    F.Canvas.Brush.Color = GetParam().Start;
    F.Run();
    const auto Squares = F.Canvas.Only(Kind::Square);
    ASSERT_EQ(Squares.size(), 5u);
    EXPECT_EQ(Squares[4].Brush, GetParam().AfterFourPasses);
    for (const auto& C : F.Canvas.Calls) {
        if (C.Brush != clRed) {
            // Subtracted as unsigned numbers, where wrapping is well defined. From INT32_MIN the
            // fifth brush is INT32_MAX - 3, and 0x80000000 - 0x7FFFFFFC gives 4, while the signed
            // subtraction would overflow.
            const auto Pass =
                static_cast<std::uint32_t>(GetParam().Start) - static_cast<std::uint32_t>(C.Brush);
            EXPECT_LT(Pass, 5u);
        }
    }
}

// Each expected value is the start less 4 in 32 bits: 0x00FFFF gives 0x00FFFB, 0 gives 0xFFFFFFFC
// and 2 gives 0xFFFFFFFE. The low byte of a TColor is red, so yellow loses red first.
INSTANTIATE_TEST_SUITE_P(
    Table, BrushPerPass,
    testing::Values(BrushCase{"YellowFadesRedFirst", clYellow, 0x00FFFB},
                    BrushCase{"BlackWrapsToSystemCodes", clBlack, static_cast<TColor>(0xFFFFFFFCu)},
                    BrushCase{"LowestPlainWrapsPastZero", 2, static_cast<TColor>(0xFFFFFFFEu)},
                    BrushCase{"MostNegativeWrapsToPositive", INT32_MIN, INT32_MAX - 3},
                    BrushCase{"BtnFaceStaysSystemCode", clBtnFace,
                              static_cast<TColor>(0x8000000Bu)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Run, SecondRunStartsFromEmptyLists) {
    Fixture F({90, 90}, {510, 270});
    F.Run();
    // Kept before the second run, which must empty and refill the lists; records left over from
    // the first would make the count larger. The second run also starts with the red brush the
    // first one left, and Run takes that as its new BrushBefore.
    const auto FirstClosed = F.Search.ClosedList.size();
    F.Run();
    EXPECT_EQ(F.Search.ClosedList.size(), FirstClosed);
    ExpectEveryRuleKept(F);
}

} // namespace
