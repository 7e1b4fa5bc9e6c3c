// Where InsertByDistance places a point, in each form of the scan from the back, against the
// plain scan one entry at a time. Links no Qt.
#include "FrontierSlot.h"
#include "NeighbourScan.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// One past the entry nearest the back that lies strictly farther from End than P, or 0.
std::size_t Expected(const std::vector<TPoint>& List, TPoint P, TPoint End) {
    for (std::size_t i = List.size(); i-- > 0;) {
        if (DistanceKey(P, End) < DistanceKey(List[i], End)) {
            return i + 1;
        }
    }
    return 0;
}

struct SlotCase {
    const char* Name = "";
    std::vector<TPoint> List;
    TPoint P;
    TPoint End;
    std::size_t Slot = 0;

    friend void PrintTo(const SlotCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// Keys 8100, 3600, 3600, 900 toward (300, 0), then points on the X axis: key (300 - X)^2.
const std::vector<TPoint> Keyed{{210, 0}, {360, 0}, {240, 0}, {330, 0}};

std::vector<TPoint> Falling(std::size_t Count) {
    std::vector<TPoint> List;
    for (std::size_t i = 0; i < Count; ++i) {
        List.push_back({static_cast<int>(30 * (Count - i)), 0});
    }
    return List;
}

const std::vector<SlotCase>& SlotCases() {
    static const std::vector<SlotCase> Cases{
        {"EmptyListGivesZero", {}, {30, 30}, {300, 0}, 0},
        {"EqualKeyGoesBelowOlderEqualKeys", Keyed, {300, 60}, {300, 0}, 1},
        {"FarthestGoesToFront", Keyed, {300, 95 * 30}, {300, 0}, 0},
        {"EndPointItselfGoesToBack", Keyed, {300, 0}, {300, 0}, 4},
        // Keys 900 * n^2 falling toward the back over 37 entries, P between the 11th and 12th.
        {"DeepInALongList", Falling(37), {0, 11 * 30 + 15}, {0, 0}, 26},
        {"InFrontBlockOfALongList", Falling(37), {0, 36 * 30 + 15}, {0, 0}, 1},
        {"BeyondTwoToThe29GoesEntryByEntry",
         {{0, 0}, {1 << 29, 0}, {0, 60}, {0, 30}, {-(1 << 29) - 30, 0}, {0, 0}},
         {0, 90},
         {0, 0},
         5},
        {"EndBeyondTwoToThe29",
         {{INT_MIN / 2, 0}, {0, 0}, {1 << 30, 0}, {0, 0}, {1 << 29, 0}},
         {1 << 29, 30},
         {1 << 29, 0},
         4},
        {"PFarOutAllNearer", Falling(9), {1 << 30, 1 << 30}, {0, 0}, 0},
    };
    return Cases;
}

class FrontierSlot : public testing::TestWithParam<std::tuple<TScanForm, SlotCase>> {};

TEST_P(FrontierSlot, IsOnePastLastFartherEntry) {
    const auto& [Form, Case] = GetParam();
    if (!ScanFormAvailable(Form)) {
        GTEST_SKIP() << ScanFormName(Form) << " is not available here";
    }
    ASSERT_EQ(Expected(Case.List, Case.P, Case.End), Case.Slot); // the table itself
    EXPECT_EQ(SlotByDistance(Case.List, Case.P, Case.End, Form), Case.Slot);
}

INSTANTIATE_TEST_SUITE_P(Table, FrontierSlot,
                         testing::Combine(testing::ValuesIn(AllScanForms),
                                          testing::ValuesIn(SlotCases())),
                         [](const auto& Info) {
                             return std::string(ScanFormName(std::get<0>(Info.param))) + "_" +
                                    std::get<1>(Info.param).Name;
                         });

class FrontierSlotForm : public testing::TestWithParam<TScanForm> {};

// Frontiers of every length up to 40, kept in key order as the search keeps them, many keys
// equal, and now and then a point beyond +-2^29.
TEST_P(FrontierSlotForm, AgreesWithPlainScanOnRandomFrontiers) {
    const TScanForm Form = GetParam();
    if (!ScanFormAvailable(Form)) {
        GTEST_SKIP() << ScanFormName(Form) << " is not available here";
    }
    std::mt19937 Random(5);
    std::uniform_int_distribution<int> Step(-6, 6);
    std::uniform_int_distribution<int> Rare(0, 30);
    const TPoint End{300, 210};
    auto Any = [&]() -> TPoint {
        if (Rare(Random) == 0) {
            return {(1 << 29) + 30 * Step(Random), 30 * Step(Random)};
        }
        return {End.X + 30 * Step(Random), End.Y + 30 * Step(Random)};
    };
    for (std::size_t Length = 0; Length <= 40; ++Length) {
        for (int Round = 0; Round < 30; ++Round) {
            std::vector<TPoint> List;
            while (List.size() < Length) {
                const TPoint P = Any();
                List.insert(List.begin() + static_cast<std::ptrdiff_t>(Expected(List, P, End)), P);
            }
            const TPoint P = Any();
            ASSERT_EQ(SlotByDistance(List, P, End, Form), Expected(List, P, End))
                << "length " << Length << ", round " << Round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, FrontierSlotForm, testing::ValuesIn(AllScanForms),
                         [](const auto& Info) { return std::string(ScanFormName(Info.param)); });

} // namespace
