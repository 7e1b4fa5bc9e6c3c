// Where InsertByDistance places a point: the plain scan from the back against a forward count in
// other arithmetic, every faster form against the plain one. Links no Qt.
#include "FrontierSlot.h"
#include "ProcessorOffers.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Squared distance in long double, whose 64-bit mantissa holds it exactly for coordinates within
// +-2^30.
long double SquaredDistance(TPoint A, TPoint B) {
    const long double dX = static_cast<long double>(A.X) - B.X;
    const long double dY = static_cast<long double>(A.Y) - B.Y;
    return dX * dX + dY * dY;
}

// Walking forward, the slot is one past the last entry farther from End than P, or 0.
std::size_t Expected(const std::vector<TPoint>& List, TPoint P, TPoint End) {
    std::size_t Slot = 0;
    for (std::size_t i = 0; i < List.size(); ++i) {
        if (SquaredDistance(List[i], End) > SquaredDistance(P, End)) {
            Slot = i + 1;
        }
    }
    return Slot;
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
// equal, and now and then a point beyond +-2^29: the plain form against the forward count, every
// other form against the plain one.
TEST_P(FrontierSlotForm, AgreesWithPlainFormOnRandomFrontiers) {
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
            const std::size_t Plain = SlotByDistance(List, P, End, TScanForm::Plain);
            if (Form == TScanForm::Plain) {
                ASSERT_EQ(Plain, Expected(List, P, End))
                    << "length " << Length << ", round " << Round;
            } else {
                ASSERT_EQ(SlotByDistance(List, P, End, Form), Plain)
                    << "length " << Length << ", round " << Round;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, FrontierSlotForm, testing::ValuesIn(AllScanForms),
                         [](const auto& Info) { return std::string(ScanFormName(Info.param)); });

// The search places points with the widest form the processor offers, as its own flags tell it:
// AVX2 where it runs, else the plain scan, SSE2 having no 64-bit comparison.
TEST(SlotForm, SearchUsesWidestFormTheProcessorOffers) {
    const TScanForm Offered =
        WidestFormOffered() == TScanForm::Avx2 ? TScanForm::Avx2 : TScanForm::Plain;
    EXPECT_EQ(::FrontierSlotForm(), Offered)
        << ScanFormName(::FrontierSlotForm()) << " against " << ScanFormName(Offered);
}

} // namespace
