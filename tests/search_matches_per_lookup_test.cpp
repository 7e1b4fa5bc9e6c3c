// The search against the frozen search that scans its lists once per lookup: on the benchmark's
// pictures (the serpentine mazes at scale too), the fuzzer's seeded inputs and its corpus, both
// must leave the same lists, brush and picture, and make the same calls on their surfaces, pixel
// reads included, in the same order.
#include "FormLayout.h"
#include "FuzzCheck.h"
#include "GuiTestMain.h"
#include "PathSearch.h"
#include "PerLookupSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "RecordingSurface.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <utility>

// Pictures by name in test output.
void PrintTo(const TBenchPicture& Picture, std::ostream* Out) {
    *Out << Picture.Name;
}

namespace {

using TCall = TRecordingSurface::TCall;

std::ostream& operator<<(std::ostream& Out, TPoint P) {
    return Out << '(' << P.X << ", " << P.Y << ')';
}

// The kind is printed as its number in TRecordingSurface::Kind, so a report has to be read beside
// that enum.
std::string Describe(const TCall& C) {
    std::ostringstream Out;
    Out << "kind " << static_cast<int>(C.What) << " at " << C.First << ' ' << C.Second << " brush "
        << C.Brush << " answer " << C.Answer << " text \"" << C.Text << '"';
    return Out.str();
}

// Both searches, each on its own copy of one picture, recording what they do on it.
struct TBothSearches {
    // Members are built in the order they are declared: each canvas must exist before the
    // recording surface made on it, and each surface before the search that draws on it.
    // Reordering them would hand out objects not yet built.
    TRasterCanvas Raster;
    TRasterCanvas PerLookupRaster;
    TRecordingSurface Surface{Raster};
    TRecordingSurface PerLookupSurface{PerLookupRaster};
    TPathSearch Search{Surface};
    TPerLookupSearch PerLookup{PerLookupSurface};
    bool Endless = false;
    bool PerLookupEndless = false;

    TBothSearches(const TRasterCanvas& Picture, TPoint Start, TPoint End)
        : Raster(Picture)
        , PerLookupRaster(Picture) {
        // A recording surface has a brush and pen position of its own. They are taken over from
        // the picture so that both searches start from the state it was drawn in.
        for (TRecordingSurface* S : {&Surface, &PerLookupSurface}) {
            S->Brush = Picture.Brush;
            S->PenPos = Picture.PenPos;
        }
        Search.ptStart = PerLookup.ptStart = Start;
        Search.ptEnd = PerLookup.ptEnd = End;
    }

    // One click on each, recording only that click's calls.
    void Click() {
        // Only the recorded calls are cleared. The canvases keep their marks, so a second click
        // works on what the first one left.
        Surface.Clear();
        PerLookupSurface.Clear();
        Endless = Ran(Search);
        PerLookupEndless = Ran(PerLookup);
    }

    // A template, so that one body serves both search types. Only the endless-run exception
    // becomes a result; another exception passes through and fails the test.
    template <class SearchType> static bool Ran(SearchType& S) {
        try {
            S.Button1Click(nullptr);
            return false;
        } catch (const TRecordingSurface::TEndlessRun&) {
            return true; // both must lose their way alike
        }
    }

    // The first way in which the two differ, or "" when they agree.
    std::string FirstDifference() const {
        // Out doubles as the flag for a difference: while tellp() is 0 nothing has been found. The
        // chain compares sizes first, and a mismatch writes text that keeps both loops below from
        // running, so one index is valid in both lists.
        std::ostringstream Out;
        if (Endless != PerLookupEndless) {
            Out << "one run was cut off as endless, the other not";
        } else if (Search.OpenList != PerLookup.OpenList) {
            // The entries are compared in order, so the two sizes in this report can be equal:
            // then the order or a point differs.
            Out << "OpenList differs: " << Search.OpenList.size() << " against "
                << PerLookup.OpenList.size() << " entries";
        } else if (Search.ClosedList.size() != PerLookup.ClosedList.size()) {
            Out << "ClosedList holds " << Search.ClosedList.size() << " records against "
                << PerLookup.ClosedList.size();
        } else if (Surface.Brush.Color != PerLookupSurface.Brush.Color ||
                   Raster.Brush.Color != PerLookupRaster.Brush.Color) {
            Out << "brush " << Surface.Brush.Color << " against " << PerLookupSurface.Brush.Color;
        } else if (Surface.Calls.size() != PerLookupSurface.Calls.size()) {
            // Comes before the pictures, so an extra or missing call is reported as such even when
            // it also changed pixels.
            Out << Surface.Calls.size() << " surface calls against "
                << PerLookupSurface.Calls.size();
        } else if (Raster.Picture() != PerLookupRaster.Picture()) {
            Out << "the pictures differ";
        }
        // Reached with equal lengths. Point and parent index are both compared, since the same
        // points with other parents would give another route.
        for (std::size_t i = 0; Out.tellp() == 0 && i < Search.ClosedList.size(); ++i) {
            const TPathNode& A = Search.ClosedList[i];
            const TPathNode& B = PerLookup.ClosedList[i];
            if (A.X != B.X || A.Y != B.Y || A.Parent != B.Parent) {
                Out << "ClosedList[" << i << "] is " << TPoint{A.X, A.Y} << " parent " << A.Parent
                    << " against " << TPoint{B.X, B.Y} << " parent " << B.Parent;
            }
        }
        // Calls are compared one by one in the order they were made, so the first index reported
        // is where the two searches part.
        for (std::size_t i = 0; Out.tellp() == 0 && i < Surface.Calls.size(); ++i) {
            if (!(Surface.Calls[i] == PerLookupSurface.Calls[i])) {
                Out << "surface call " << i << " is " << Describe(Surface.Calls[i]) << " against "
                    << Describe(PerLookupSurface.Calls[i]);
            }
        }
        return Out.str();
    }
};

// Runs both searches Runs times on Picture, comparing after every run.
void ExpectSameRuns(const TRasterCanvas& Picture, TPoint Start, TPoint End, int Runs,
                    const std::string& What) {
    TBothSearches Both(Picture, Start, End);
    for (int Run = 1; Run <= Runs; ++Run) {
        Both.Click();
        // ASSERT_EQ returns from this function only. A caller that should stop as well has to ask
        // HasFatalFailure, as the seeded test does.
        ASSERT_EQ(Both.FirstDifference(), "") << What << ", run " << Run;
    }
}

// The start, end and number of runs all come from the input's bytes. Those bytes go into the
// message in hex, so a failing input can be rebuilt from the test output alone.
void ExpectSameOnInput(const std::vector<std::uint8_t>& Input, const std::string& What) {
    TRasterCanvas Picture(FormLayout::ClientSize);
    const TInputScene Scene = DrawInput(Input.data(), Input.size(), Picture);
    ExpectSameRuns(Picture, Scene.Start, Scene.End, Scene.Runs,
                   What + " (input " + Hex(Input.data(), Input.size()) + ")");
}

TRasterCanvas BenchPicture(const TBenchPicture& Picture) {
    TRasterCanvas Canvas(FormLayout::ClientSize);
    // DrawPicture needs a search to work with, but only the canvas is returned and Aim ends here.
    // Callers therefore pass the picture's Start and End to their own searches.
    TPathSearch Aim(Canvas);
    DrawPicture(Picture, Canvas, Aim);
    return Canvas;
}

class BenchPicturesMatch : public testing::TestWithParam<TBenchPicture> {};

// Two runs: the second reads the first one's marks.
TEST_P(BenchPicturesMatch, SameAsPerLookup) {
    ExpectSameRuns(BenchPicture(GetParam()), GetParam().Start, GetParam().End, 2, GetParam().Name);
}

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Each, BenchPicturesMatch, testing::ValuesIn(BenchPictures()),
                         [](const auto& Info) { return std::string(Info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Scaled, BenchPicturesMatch, testing::ValuesIn(ScaledMazes()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class ScaledMaze : public testing::TestWithParam<TBenchPicture> {};

// The scaled mazes are what the benchmark says they are: the search finds every corridor point,
// the controls in the corridors' way opening no short cut, and ends at the far end of the last.
TEST_P(ScaledMaze, SearchWalksEveryCorridor) {
    const TBenchPicture& Maze = GetParam();
    TRasterCanvas Canvas = BenchPicture(Maze);
    // The canvas was created at the form's size, so this holds only if drawing the maze brought it
    // to the maze's own size.
    ASSERT_EQ(Canvas.Picture().size(), Maze.ClientSize);
    TPathSearch Search(Canvas);
    Search.ptStart = Maze.Start;
    Search.ptEnd = Maze.End;
    Search.Button1Click(nullptr);
    ASSERT_FALSE(Search.ClosedList.empty());
    EXPECT_EQ((TPoint{Search.ClosedList.back().X, Search.ClosedList.back().Y}), Maze.End);
    // Closed and open points both count as found: a point may have been reached and still be
    // waiting in OpenList when the search ends.
    std::set<std::pair<int, int>> Found;
    for (const TPathNode& R : Search.ClosedList) {
        Found.insert({R.X, R.Y});
    }
    for (const TPoint Q : Search.OpenList) {
        Found.insert({Q.X, Q.Y});
    }
    const int Right = Maze.Strokes.front()[1].X;
    int Corridor = 0;
    // Rows are 60 apart and points 30 apart. If Start.Y were 30 and End.Y 150, the limit of 180
    // would let in rows 30, 90 and 150 and stop before 210. With Right at 600, X would run from 30
    // to 570, which is 19 points a row.
    for (int Y = Maze.Start.Y; Y < Maze.End.Y + 30; Y += 60) {
        for (int X = 30; X < Right; X += 30) {
            EXPECT_EQ(Found.count({X, Y}), 1u) << "(" << X << ", " << Y << ") not found";
            ++Corridor;
        }
    }
    // Guards the loops themselves: bounds that skipped a row or ran over nothing would pass every
    // check inside them but give another count.
    EXPECT_EQ(Corridor, CorridorPoints(Maze));
}

INSTANTIATE_TEST_SUITE_P(Each, ScaledMaze, testing::ValuesIn(ScaledMazes()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class SeededInputsMatch : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SeededInputsMatch, SameAsPerLookup) {
    // Each slice has its own run of seeds. With 100 seeds per slice, slice 2 would take FirstSeed
    // + 200 to FirstSeed + 299, so slices neither overlap nor leave gaps.
    for (std::uint32_t i = 0; i < FuzzInputs::SeedsPerSlice; ++i) {
        const std::uint32_t Seed =
            FuzzInputs::FirstSeed + GetParam() * FuzzInputs::SeedsPerSlice + i;
        ExpectSameOnInput(FuzzInputs::SeededInput(Seed), "seed " + std::to_string(Seed));
        // Stops the slice at its first failing seed; the assertion inside the helper ended only
        // the helper.
        if (HasFatalFailure()) {
            return;
        }
    }
}

// testing::Range leaves out its upper end, so the slices are numbered from 0 to Slices - 1.
INSTANTIATE_TEST_SUITE_P(Slice, SeededInputsMatch,
                         testing::Range(std::uint32_t{0}, FuzzInputs::Slices));

TEST(CorpusInputsMatch, SameAsPerLookup) {
    const auto Inputs = FuzzInputs::CorpusInputs(GRIDPATH_CORPUS);
    // A wrong or empty corpus folder would otherwise pass without comparing anything. Unlike the
    // seeded test, the loop below goes on after a failure, so all differing inputs are reported.
    ASSERT_FALSE(Inputs.empty()) << "no inputs in " GRIDPATH_CORPUS;
    for (const auto& [Path, Input] : Inputs) {
        ExpectSameOnInput(Input, Path.filename().string());
    }
}

// The comparison itself: each way the two could part must be caught.
struct PartingCase {
    const char* Name = "";
    // A plain function pointer, so the lambdas in the table cannot capture; they work on the pair
    // they are given.
    void (*Part)(TBothSearches&) = nullptr;
    const char* Report = ""; // what the comparison must say

    friend void PrintTo(const PartingCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class Comparison : public testing::TestWithParam<PartingCase> {};

TEST_P(Comparison, CatchesEveryParting) {
    const TBenchPicture& Boxed = BenchPictures().back();
    TBothSearches Both(BenchPicture(Boxed), Boxed.Start, Boxed.End);
    Both.Click();
    // The two must agree before Part changes one of them, or the report could come from a
    // difference that was already there.
    ASSERT_EQ(Both.FirstDifference(), "");
    // The OpenListOrder case swaps the first two entries, so two have to exist.
    ASSERT_GE(Both.PerLookup.OpenList.size(), 2u);
    GetParam().Part(Both);
    // The text must be the one for this case, not just any difference, so a case caught by the
    // wrong comparison fails too.
    EXPECT_NE(Both.FirstDifference().find(GetParam().Report), std::string::npos)
        << "said \"" << Both.FirstDifference() << "\"";
}

using Kind = TRecordingSurface::Kind;

// Index of the first call of a kind.
std::size_t FirstOf(const TRecordingSurface& S, Kind What) {
    // The loop has no end check, so a call of the given kind must have been recorded.
    std::size_t i = 0;
    while (S.Calls[i].What != What) {
        ++i;
    }
    return i;
}

// Each case changes one thing on the per-lookup side. FirstDifference reports the first mismatch
// in its fixed order, so a case must leave everything compared earlier equal. The parent case also
// needs at least eight closed records.
INSTANTIATE_TEST_SUITE_P(
    Table, Comparison,
    testing::Values(
        PartingCase{
            "OpenListOrder",
            [](TBothSearches& B) { std::swap(B.PerLookup.OpenList[0], B.PerLookup.OpenList[1]); },
            "OpenList differs"},
        PartingCase{"ClosedListParent",
                    [](TBothSearches& B) { B.PerLookup.ClosedList[7].Parent += 1; },
                    "ClosedList[7]"},
        PartingCase{"ClosedListLength", [](TBothSearches& B) { B.PerLookup.ClosedList.pop_back(); },
                    "ClosedList holds"},
        PartingCase{"Brush", [](TBothSearches& B) { B.PerLookupSurface.Brush.Color = clYellow; },
                    "brush"},
        PartingCase{"ReadAnswer",
                    [](TBothSearches& B) {
                        // Works only while the first read's real answer is not black, as the
                        // change would otherwise change nothing.
                        B.PerLookupSurface.Calls[FirstOf(B.PerLookupSurface, Kind::Read)].Answer =
                            clBlack;
                    },
                    "surface call"},
        PartingCase{"CallOrder",
                    [](TBothSearches& B) {
                        auto& Calls = B.PerLookupSurface.Calls;
                        const std::size_t Label = FirstOf(B.PerLookupSurface, Kind::Label);
                        // The first label must not be the very first call. Since it is the first
                        // of its kind, the call before it is of another kind, so the swap always
                        // changes the order.
                        std::swap(Calls[Label - 1], Calls[Label]);
                    },
                    "surface call"},
        PartingCase{"CallCount", [](TBothSearches& B) { B.PerLookupSurface.Calls.pop_back(); },
                    "surface calls against"},
        PartingCase{"OnePixel",
                    [](TBothSearches& B) {
                        // Off the grid, in a colour no mark has, the brush put back: only
                        // the pixels can tell.
                        TRasterCanvas& Raster = B.PerLookupRaster;
                        const TColor Brush = Raster.Brush.Color;
                        Raster.Brush.Color = 0x123456;
                        // Drawn on the canvas directly and not through the recording surface. A
                        // recorded call would make the call counts differ, and that is reported
                        // before the pictures are compared.
                        Raster.Rectangle(2, 430, 5, 433);
                        Raster.Brush.Color = Brush;
                    },
                    "pictures differ"},
        PartingCase{"Endless", [](TBothSearches& B) { B.PerLookupEndless = true; }, "endless"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace

int main(int argc, char** argv) {
    // Hands the run to the shared test runner, so gtest's own main must not be linked in as well.
    return RunWithGuiApplication(argc, argv);
}
