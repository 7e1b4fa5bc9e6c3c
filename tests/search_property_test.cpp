// The search's properties on seeded random inputs and on the fuzz corpus, and the checks
// themselves: each one must catch the rule it stands for being broken.
#include "FormLayout.h"
#include "FuzzCheck.h"
#include "GuiTestMain.h"
#include "RasterCanvas.h"
#include "RecordingSurface.h"
#include "SearchInvariants.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

using FuzzInputs::FirstSeed;
using FuzzInputs::SeededInput;
using FuzzInputs::SeedsPerSlice;
using FuzzInputs::Slices;

// The broken rules, and how to replay the input: saved in the corpus, this test and the fuzzer
// replay it.
std::string Failure(const std::vector<std::string>& Broken, const std::vector<std::uint8_t>& In) {
    // Puts each broken rule on its own indented line, then gives the input's bytes in hex inside a
    // shell command that turns them back into a binary file. NAME is left for the reader to fill
    // in.
    std::string Text;
    for (const std::string& Line : Broken) {
        Text += "  " + Line + "\n";
    }
    return Text + "replay: echo " + Hex(In.data(), In.size()) +
           " | basenc --base16 -d > fuzz/corpus/NAME";
}

// The parameter is a slice number, not a seed, so the seeds are shared out over several tests that
// can run and fail apart from one another.
class SeededInputs : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SeededInputs, KeepEveryProperty) {
    for (std::uint32_t i = 0; i < SeedsPerSlice; ++i) {
        // Slice k covers the SeedsPerSlice seeds from FirstSeed + k * SeedsPerSlice on, so
        // neighbouring slices meet without gap or overlap: slice 1 begins one past the last seed
        // of slice 0.
        const std::uint32_t Seed = FirstSeed + GetParam() * SeedsPerSlice + i;
        const std::vector<std::uint8_t> Input = SeededInput(Seed);
        const TInputCheck Check = CheckInput(Input.data(), Input.size());
        // The assertion ends this slice at its first failing seed, so one fault does not print
        // thousands of bytes for later seeds; the other slices still run.
        ASSERT_TRUE(Check.Broken.empty()) << "seed " << Seed << " broke:\n"
                                          << Failure(Check.Broken, Input);
    }
}

// testing::Range leaves out its upper bound, so the slices run from 0 to Slices - 1. Both bounds
// must have the same type, hence the explicit std::uint32_t.
INSTANTIATE_TEST_SUITE_P(Slice, SeededInputs, testing::Range(std::uint32_t{0}, Slices));

// The seeded inputs are no easy cases: their runs end in each of the ways a run can end.
TEST(SeededInputsCover, EveryEnding) {
    // Indexed by the numeric value of TEnding, without a bounds check; an enumerator of 4 or above
    // would need a larger array.
    std::array<int, 4> Count{};
    for (std::uint32_t i = 0; i < 200; ++i) {
        const std::vector<std::uint8_t> Input = SeededInput(FirstSeed + i);
        // One input can give several endings, so the counts may add up to more than the 200
        // inputs.
        for (const TEnding Ending : CheckInput(Input.data(), Input.size()).Endings) {
            ++Count[static_cast<std::size_t>(Ending)];
        }
    }
    EXPECT_GT(Count[static_cast<std::size_t>(TEnding::ReachedEnd)], 0);
    EXPECT_GT(Count[static_cast<std::size_t>(TEnding::NoneWaiting)], 0);
    EXPECT_GT(Count[static_cast<std::size_t>(TEnding::Crowded)], 0);
}

TEST(CorpusInputs, KeepEveryProperty) {
    int Replayed = 0;
    for (const auto& [Path, Input] : FuzzInputs::CorpusInputs(GRIDPATH_CORPUS)) {
        const TInputCheck Check = CheckInput(Input.data(), Input.size());
        // An expectation, not an assertion: a failing corpus entry is reported with its path and
        // the rest are still replayed.
        EXPECT_TRUE(Check.Broken.empty()) << Path << " broke:\n" << Failure(Check.Broken, Input);
        ++Replayed;
    }
    // Without this an empty corpus would pass, as the loop above would check nothing. The message
    // joins string literals, so GRIDPATH_CORPUS must expand to one.
    EXPECT_GT(Replayed, 0) << "no inputs in " GRIDPATH_CORPUS;
}

// The checks -----------------------------------------------------------------------------------

// A run from (90, 90) toward (600, 300) round a wall at X = 360, recorded as it drew; it keeps
// every rule, and each tampering below breaks one of them. Given a stroke and an end, the run goes
// there instead, with the stroke in place of the wall.
struct TGoodRun {
    // Surface is built on Raster and Search on Surface, so these three must stay declared in this
    // order: members are constructed in the order of their declaration.
    TRasterCanvas Raster{FormLayout::ClientSize};
    TRecordingSurface Surface{Raster};
    TPathSearch Search{Surface};
    // The brush the run starts with, from which the checks work out the brush of later passes. It
    // is kept apart from Surface, whose brush is red once the run is over; one case below raises
    // it by 1 so that the recorded brushes no longer fit.
    TColor Before = clYellow;

    explicit TGoodRun(const std::vector<TPoint>& Stroke = {{360, 0}, {360, 330}},
                      TPoint End = {600, 300}) {
        // The pen is put on the first point, so the first LineTo in the loop covers no distance
        // and the later ones draw the segments. Stroke must hold at least one point.
        Surface.MoveTo(Stroke.front().X, Stroke.front().Y);
        for (const TPoint P : Stroke) {
            Surface.LineTo(P.X, P.Y);
        }
        Search.ptStart = {90, 90};
        Search.ptEnd = End;
        Surface.Brush.Color = Before;
        // Drops the calls that drew the stroke, while the stroke itself stays on the raster as an
        // obstacle. Left in the record, its lines would count as lines drawn during the run, which
        // is a broken rule.
        Surface.Clear();
        Search.Button1Click(nullptr);
    }

    std::vector<std::string> Check() const {
        // Judged afresh from the current lists and calls each time, so a test can check, tamper
        // and check again on the same run.
        return SearchInvariants::BrokenRules(Search, Surface, Before);
    }

    // Index in Calls of the n-th call of a kind, counting from 0.
    std::size_t Nth(TRecordingSurface::Kind What, std::size_t n) const {
        for (std::size_t i = 0; i < Surface.Calls.size(); ++i) {
            // The count goes down only on a call of the right kind, because && skips n--
            // otherwise. With n = 1 the first match lowers n to 0 and the second is returned. If
            // there are too few matches the result is Calls.size(), which is not a valid index, so
            // callers must ask for a call that exists.
            if (Surface.Calls[i].What == What && n-- == 0) {
                return i;
            }
        }
        return Surface.Calls.size();
    }
};

TEST(Checks, PassGoodRun) {
    const TGoodRun Run;
    EXPECT_EQ(Run.Check(), std::vector<std::string>{});
    const auto& Closed = Run.Search.ClosedList;
    EXPECT_EQ(Closed.back().X, 600);
    // It got there round the wall's foot: the only way across X = 360 is below Y = 300.
    EXPECT_TRUE(std::any_of(Closed.begin(), Closed.end(),
                            [](const TPathNode& R) { return R.X == 360 && R.Y > 300; }));
}

// One way to damage a finished good run, with a piece of the message it must cause. Tamper is a
// plain function pointer, so the lambdas in the table cannot capture anything and work on the run
// they are given.
struct TamperCase {
    const char* Name = "";
    void (*Tamper)(TGoodRun&) = nullptr;
    const char* Report = ""; // what the checks must say

    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const TamperCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// The instantiated tests run as Table/Checks, so this fixture does not clash with the plain
// TEST(Checks, ...) cases, which have another fixture class.
class Checks : public testing::TestWithParam<TamperCase> {};

TEST_P(Checks, CatchBrokenRule) {
    TGoodRun Run;
    // The run must be faultless before it is touched, or a report found afterwards would not prove
    // that the tampering caused it.
    ASSERT_EQ(Run.Check(), std::vector<std::string>{});
    // Some cases overwrite or swap the first two or the outermost waiting points; with fewer than
    // two entries those swaps would change nothing or reach outside the list.
    ASSERT_GE(Run.Search.OpenList.size(), 2u);
    GetParam().Tamper(Run);
    const std::vector<std::string> Broken = Run.Check();
    const std::string Report = GetParam().Report;
    // One matching line is enough, since a single tampering may break further rules as well.
    // Report is compared as a substring, so it need not hold the whole message.
    EXPECT_TRUE(std::any_of(
        Broken.begin(), Broken.end(),
        [&](const std::string& Line) { return Line.find(Report) != std::string::npos; }))
        << "expected \"" << Report << "\" among " << testing::PrintToString(Broken);
}

using Kind = TRecordingSurface::Kind;

// The expected numbers follow from the edits. Moving record 0 by 30 turns the start (90, 90) into
// (120, 90). Record 5 may have a parent from 0 to 4, so naming itself gives "outside 0..4". The
// case for a point read black changes the call just before the first disc, which is the read that
// let that point be marked as found.
INSTANTIATE_TEST_SUITE_P(
    Table, Checks,
    testing::Values(
        TamperCase{"StartNotFirst", [](TGoodRun& R) { R.Search.ClosedList[0].X += 30; },
                   "ClosedList[0] is (120, 90)"},
        TamperCase{"RootWithParent", [](TGoodRun& R) { R.Search.ClosedList[0].Parent = 0; },
                   "with Parent 0, not"},
        TamperCase{"ParentNotBelowIndex", [](TGoodRun& R) { R.Search.ClosedList[5].Parent = 5; },
                   "outside 0..4"},
        TamperCase{"ParentNotNeighbour", [](TGoodRun& R) { R.Search.ClosedList.back().Parent = 0; },
                   "no grid neighbour"},
        TamperCase{"PointInBothLists",
                   [](TGoodRun& R) {
                       // Replaces a waiting point by one already closed, so the list keeps its
                       // length and the point stands in both lists.
                       R.Search.OpenList[0] = {R.Search.ClosedList[3].X, R.Search.ClosedList[3].Y};
                   },
                   "occurs twice"},
        TamperCase{
            "OpenKeysRiseTowardBack",
            [](TGoodRun& R) { std::swap(R.Search.OpenList.front(), R.Search.OpenList.back()); },
            "key rises"},
        TamperCase{"ExpandedNotNearestWaiting",
                   [](TGoodRun& R) {
                       // Nth counts from 0, so this is the fourth square, the mark of the fourth
                       // point expanded. Both corners move by 30, which keeps the square's size
                       // and puts its centre on the next grid point.
                       auto& Square = R.Surface.Calls[R.Nth(Kind::Square, 3)];
                       Square.First.X += 30;
                       Square.Second.X += 30;
                   },
                   "not the nearest waiting point"},
        TamperCase{"OpenListNotInExpansionOrder",
                   [](TGoodRun& R) { std::swap(R.Search.OpenList[0], R.Search.OpenList[1]); },
                   "should wait"},
        TamperCase{"OpenOver163",
                   [](TGoodRun& R) {
                       // The 164 added points exceed the limit of 163 by themselves, however many
                       // were waiting before. Their X values differ, so they do not repeat one
                       // another.
                       for (int i = 0; i < 164; ++i) {
                           R.Search.OpenList.insert(R.Search.OpenList.begin(), {30 * i, 3000});
                       }
                   },
                   "more than 163"},
        TamperCase{"StoppedShortOfEveryEnding", [](TGoodRun& R) { R.Search.ClosedList.pop_back(); },
                   "stopped short"},
        TamperCase{"LabelsOutOfOrder",
                   [](TGoodRun& R) {
                       // Found points are labelled from 1 in the order of their discovery; after
                       // the swap the first label reads "2".
                       std::swap(R.Surface.Calls[R.Nth(Kind::Label, 0)].Text,
                                 R.Surface.Calls[R.Nth(Kind::Label, 1)].Text);
                   },
                   "is not labelled \"1\""},
        TamperCase{"FoundPointReadBlack",
                   [](TGoodRun& R) { R.Surface.Calls[R.Nth(Kind::Disc, 0) - 1].Answer = clBlack; },
                   "reads black"},
        TamperCase{"LastRouteLabelNotZero",
                   // std::string(1, '1'), not "1": GCC 12 warns falsely there (-Wrestrict).
                   [](TGoodRun& R) { R.Surface.Calls.back().Text = std::string(1, '1'); },
                   "not \"0\""},
        TamperCase{"BrushNotLoweredPerPass", [](TGoodRun& R) { R.Before = clYellow + 1; },
                   "drawn with brush"},
        TamperCase{"BrushNotRedAfterTrace", [](TGoodRun& R) { R.Surface.Brush.Color = clYellow; },
                   "after the trace, not red"},
        TamperCase{"LineDrawnDuringRun",
                   [](TGoodRun& R) {
                       // Goes in behind the first call, so it lies inside the run, and carries the
                       // brush the run began with, so that the line itself is what stands out.
                       R.Surface.Calls.insert(
                           R.Surface.Calls.begin() + 1,
                           {Kind::Line, {0, 0}, {30, 0}, clYellow, clInvalid, {}});
                   },
                   "drew a line"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With the end boxed in, the frontier folds back on itself, and records come to have several
// closed neighbours: a parent that is one of them but not the first in the neighbour order is
// caught.
TEST(Checks, CatchParentNotFirstClosedNeighbour) {
    // The stroke is a square with sides of 60 round the end (450, 210). Its sides pass through all
    // eight grid neighbours of the end, from (420, 180) to (480, 240), so the end cannot be
    // reached.
    TGoodRun Run({{420, 180}, {480, 180}, {480, 240}, {420, 240}, {420, 180}, {450, 180}},
                 {450, 210});
    ASSERT_EQ(Run.Check(), std::vector<std::string>{});
    auto& Closed = Run.Search.ClosedList;
    bool Tampered = false;
    for (std::size_t i = 1; i < Closed.size() && !Tampered; ++i) {
        for (std::size_t j = 0; j < i && !Tampered; ++j) {
            // Looks for an earlier record that is a neighbour but not the recorded parent. Such a
            // parent still has a lower index and is still a neighbour, so it can be told from the
            // right one by the neighbour order alone.
            if (static_cast<std::int32_t>(j) != Closed[i].Parent &&
                SearchInvariants::AreNeighbours({Closed[i].X, Closed[i].Y},
                                                {Closed[j].X, Closed[j].Y})) {
                Closed[i].Parent = static_cast<std::int32_t>(j);
                Tampered = true;
            }
        }
    }
    // If the run offered no such record, nothing would have been changed and the test would prove
    // nothing.
    ASSERT_TRUE(Tampered) << "no record has two closed neighbours before it";
    const std::vector<std::string> Broken = Run.Check();
    EXPECT_TRUE(std::any_of(Broken.begin(), Broken.end(), [](const std::string& Line) {
        return Line.find("not its first closed neighbour") != std::string::npos;
    })) << testing::PrintToString(Broken);
}

// A rule broken at many places keeps its first breaks and counts the rest, and the other rules
// broken beside it are still reported.
TEST(Checks, ReportEveryRuleThoughOneBreaksOften) {
    TGoodRun Run;
    auto& Closed = Run.Search.ClosedList;
    // At least 13 records give at least 12 breaks below, well over the 5 that are written out.
    ASSERT_GT(Closed.size(), 12u);
    for (std::size_t i = 1; i < Closed.size(); ++i) {
        // A parent must have a lower index than its record, so a record that names itself breaks
        // the rule. Record 0 is left alone, as it is the root.
        Closed[i].Parent = static_cast<std::int32_t>(i);
    }
    Run.Surface.Brush.Color = clYellow;
    const std::vector<std::string> Broken = Run.Check();
    const auto Count = [&](const std::string& Text) {
        return std::count_if(Broken.begin(), Broken.end(), [&](const std::string& Line) {
            return Line.find(Text) != std::string::npos;
        });
    };
    // Records 1 to size - 1 are broken, so there are size - 1 breaks. Five are written out and
    // size - 6 counted: with 15 records, 14 breaks give 5 lines and "9 more breaks".
    EXPECT_EQ(Count("] has Parent "), 5);
    EXPECT_EQ(Count(std::to_string(Closed.size() - 6) +
                    " more breaks of \"a parent comes before its record\""),
              1);
    EXPECT_EQ(Count("after the trace, not red"), 1);
}

// The recording surface --------------------------------------------------------------------------

TEST(RecordingSurface, PassesCallsOnWithBrushAndPen) {
    TRasterCanvas Raster(FormLayout::ClientSize);
    TRecordingSurface Surface(Raster);
    Surface.Brush.Color = clYellow;
    Surface.Ellipse(0, 0, 30, 30);
    Surface.MoveTo(40, 5);
    Surface.LineTo(60, 5);
    EXPECT_EQ(Raster.GetPixel(15, 15), clYellow);
    EXPECT_EQ(Raster.GetPixel(59, 5), clBlack);
    EXPECT_EQ(Surface.GetPixel(59, 5), clBlack);
    // The pen is moved through the recording surface, yet both must agree on where it stands. The
    // extra parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ(Raster.PenPos, (TPoint{60, 5}));
    EXPECT_EQ(Surface.PenPos, (TPoint{60, 5}));
}

TEST(RecordingSurface, RecordsCallsWithTheirBrush) {
    TRasterCanvas Raster(FormLayout::ClientSize);
    TRecordingSurface Surface(Raster);
    Surface.Brush.Color = clRed;
    Surface.Rectangle(10, 10, 30, 30);
    Surface.TextOut(20, 20, "7");
    // The brush changes between calls to show that a record keeps the brush of its own moment: the
    // rectangle stays red in the list though the brush is black by the end.
    Surface.Brush.Color = clBlack;
    Surface.MoveTo(0, 40);
    Surface.LineTo(9, 40);
    const TColor Read = Surface.GetPixel(20, 20);

    const auto& Calls = Surface.Calls;
    // Five drawing calls leave four records, as MoveTo is not recorded by itself; it shows up as
    // the First point of the line that follows.
    ASSERT_EQ(Calls.size(), 4u);
    EXPECT_EQ(Calls[0].What, Kind::Square);
    EXPECT_EQ(Calls[0].Brush, clRed);
    EXPECT_EQ(Calls[0].Second, (TPoint{30, 30}));
    EXPECT_EQ(Calls[1].What, Kind::Label);
    EXPECT_EQ(Calls[1].Text, "7");
    EXPECT_EQ(Calls[2].What, Kind::Line);
    EXPECT_EQ(Calls[2].First, (TPoint{0, 40}));
    EXPECT_EQ(Calls[2].Brush, clBlack);
    EXPECT_EQ(Calls[3].What, Kind::Read);
    // Compared with what the caller received, not with a named colour, since the pixel may or may
    // not lie under the text.
    EXPECT_EQ(Calls[3].Answer, Read);
}

TEST(RecordingSurface, CutsOffRunPastSquareLimit) {
    TRasterCanvas Raster(FormLayout::ClientSize);
    TRecordingSurface Surface(Raster);
    Surface.SquareLimit = 3;
    TPathSearch Search(Surface);
    Search.ptEnd = {300, 0}; // 11 passes away
    EXPECT_THROW(Search.Button1Click(nullptr), TRecordingSurface::TEndlessRun);
    // The first three squares are allowed and the fourth throws, by which time its record is
    // already in ClosedList. The exception leaves the lists as they stood.
    EXPECT_EQ(Search.ClosedList.size(), 4u);
}

} // namespace

int main(int argc, char** argv) {
    return RunWithGuiApplication(argc, argv);
}
