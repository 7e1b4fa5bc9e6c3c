// The one scan per list that answers all eight neighbours' lookups: the plain form against a
// lookup in a map of the list's points, every faster form against the plain one. Links no Qt.
#include "GridSteps.h"
#include "NeighbourScan.h"
#include "ProcessorOffers.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <utility>

namespace {

constexpr TPoint P{300, 210};

// Each point's first index, looked up for each direction: the rule as a map says it.
template <class Entry> TNeighbourIndexes ByMap(const std::vector<Entry>& List, TPoint Of) {
    std::map<std::pair<int, int>, int> FirstIndex;
    for (std::size_t i = 0; i < List.size(); ++i) {
        FirstIndex.try_emplace({List[i].X, List[i].Y}, static_cast<int>(i)); // keeps the first
    }
    TNeighbourIndexes Indexes{};
    for (std::size_t d = 0; d < Steps.size(); ++d) {
        const auto It = FirstIndex.find({Of.X + 30 * Steps[d].dX, Of.Y + 30 * Steps[d].dY});
        Indexes[d] = It == FirstIndex.end() ? -1 : It->second;
    }
    return Indexes;
}

std::vector<TPathNode> Records(const std::vector<TPoint>& Points) {
    std::vector<TPathNode> List;
    for (std::size_t i = 0; i < Points.size(); ++i) {
        List.push_back({Points[i].X, Points[i].Y, static_cast<std::int32_t>(i * 7 % 5)});
    }
    return List;
}

TPoint At(TStep Step) {
    return Neighbour(P, Step);
}

// Filler points far from P, so that the entries that matter fall at chosen indexes and into
// every position of a vector block.
std::vector<TPoint> Far(std::size_t Count) {
    std::vector<TPoint> Points;
    for (std::size_t i = 0; i < Count; ++i) {
        Points.push_back({30 * static_cast<int>(i % 11), 600 + 30 * static_cast<int>(i % 3)});
    }
    return Points;
}

struct ScanCase {
    const char* Name = "";
    std::vector<TPoint> List;
    TNeighbourIndexes Expected{};

    friend void PrintTo(const ScanCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

std::vector<TPoint> Join(std::vector<TPoint> A, const std::vector<TPoint>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

const std::vector<ScanCase>& ScanCases() {
    static const std::vector<ScanCase> Cases{
        {"EmptyListGivesMinusOneEverywhere", {}, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"FarEntriesGiveMinusOne", Far(37), {-1, -1, -1, -1, -1, -1, -1, -1}},
        // The neighbours in reverse direction order, after 13 far entries.
        {"EachDirectionAtItsIndex",
         Join(Far(13), {At(Steps[7]), At(Steps[6]), At(Steps[5]), At(Steps[4]), At(Steps[3]),
                        At(Steps[2]), At(Steps[1]), At(Steps[0])}),
         {20, 19, 18, 17, 16, 15, 14, 13}},
        {"DuplicatesGiveFirstIndex",
         Join(Join(Far(5), {At(Steps[1]), At(Steps[1])}), Join(Far(20), {At(Steps[1])})),
         {-1, 5, -1, -1, -1, -1, -1, -1}},
        {"PointItselfIsNoNeighbour", Join(Far(9), {P}), {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"NearPointsOffTheGridAreNoNeighbours",
         Join(Far(3), {{P.X + 15, P.Y},
                       {P.X + 29, P.Y + 30},
                       {P.X + 30, P.Y + 1},
                       {P.X - 1, P.Y},
                       {P.X - 31, P.Y - 30},
                       {P.X + 60, P.Y},
                       {P.X, P.Y - 60}}),
         {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"SameXOtherYIsNoMatch",
         Join(Far(6), {{P.X + 30, P.Y + 90}, {P.X + 30, P.Y}}),
         {7, -1, -1, -1, -1, -1, -1, -1}},
        // Past the last of the eight the scan may stop; what it gave stays right.
        {"AllEightBeforeMoreCopies",
         Join(Join({At(Steps[3]), At(Steps[0]), At(Steps[6]), At(Steps[1]), At(Steps[4]),
                    At(Steps[2]), At(Steps[5]), At(Steps[7])},
                   Far(4)),
              {At(Steps[0]), At(Steps[7])}),
         {1, 3, 5, 0, 4, 6, 2, 7}},
        {"InLastPartialBlock", Join(Far(45), {At(Steps[6])}), {-1, -1, -1, -1, -1, -1, 45, -1}},
    };
    return Cases;
}

class NeighbourScan : public testing::TestWithParam<std::tuple<TScanForm, ScanCase>> {};

TEST_P(NeighbourScan, GivesFirstIndexOfEachNeighbourInBothLists) {
    const auto& [Form, Case] = GetParam();
    if (!ScanFormAvailable(Form)) {
        GTEST_SKIP() << ScanFormName(Form) << " is not available here";
    }
    ASSERT_EQ(ByMap(Case.List, P), Case.Expected); // the table itself
    EXPECT_EQ(NeighbourIndexes(Case.List, P, Form), Case.Expected);
    EXPECT_EQ(NeighbourIndexes(Records(Case.List), P, Form), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, NeighbourScan,
                         testing::Combine(testing::ValuesIn(AllScanForms),
                                          testing::ValuesIn(ScanCases())),
                         [](const auto& Info) {
                             return std::string(ScanFormName(std::get<0>(Info.param))) + "_" +
                                    std::get<1>(Info.param).Name;
                         });

class NeighbourScanForm : public testing::TestWithParam<TScanForm> {};

// Lists of every length up to 70, so that each block form ends at every place in a block, of
// grid points crowded round P so that many are neighbours, some several times: the plain form
// against the map, every other form against the plain one.
TEST_P(NeighbourScanForm, AgreesWithPlainFormOnRandomLists) {
    const TScanForm Form = GetParam();
    if (!ScanFormAvailable(Form)) {
        GTEST_SKIP() << ScanFormName(Form) << " is not available here";
    }
    std::mt19937 Random(11);
    std::uniform_int_distribution<int> Offset(-3, 3);
    for (std::size_t Length = 0; Length <= 70; ++Length) {
        for (int Round = 0; Round < 20; ++Round) {
            std::vector<TPoint> Points;
            for (std::size_t i = 0; i < Length; ++i) {
                Points.push_back({P.X + 30 * Offset(Random), P.Y + 30 * Offset(Random)});
            }
            const std::vector<TPathNode> List = Records(Points);
            if (Form == TScanForm::Plain) {
                ASSERT_EQ(NeighbourIndexes(Points, P, Form), ByMap(Points, P))
                    << "points, length " << Length << ", round " << Round;
                ASSERT_EQ(NeighbourIndexes(List, P, Form), ByMap(List, P))
                    << "records, length " << Length << ", round " << Round;
            } else {
                ASSERT_EQ(NeighbourIndexes(Points, P, Form),
                          NeighbourIndexes(Points, P, TScanForm::Plain))
                    << "points, length " << Length << ", round " << Round;
                ASSERT_EQ(NeighbourIndexes(List, P, Form),
                          NeighbourIndexes(List, P, TScanForm::Plain))
                    << "records, length " << Length << ", round " << Round;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, NeighbourScanForm, testing::ValuesIn(AllScanForms),
                         [](const auto& Info) { return std::string(ScanFormName(Info.param)); });

// The search scans in the widest form the processor offers, as the processor's own flags tell
// it: a build that lost a vector form, or a feature check that misreads the processor, fails here.
TEST(ScanForm, SearchUsesWidestFormTheProcessorOffers) {
    const TScanForm Offered = WidestFormOffered();
    EXPECT_EQ(::NeighbourScanForm(), Offered)
        << ScanFormName(::NeighbourScanForm()) << " against " << ScanFormName(Offered);
    for (const TScanForm Form : AllScanForms) {
        EXPECT_EQ(ScanFormAvailable(Form), Form <= Offered) << ScanFormName(Form);
    }
}

} // namespace
