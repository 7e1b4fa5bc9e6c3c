// The replay against the search it replays, on the benchmark's pictures, the property test's
// seeded inputs and the fuzz corpus: the last step is the main picture, step k is the picture the
// frozen per-lookup search drew up to its (k+1)-th square, and the lists and verdicts at step k
// are what that search held, read and drew in pass k.
#include "ClickRecorder.h"
#include "FormLayout.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "GuiTestMain.h"
#include "PerLookupSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "RecordedClick.h"
#include "RecordingSurface.h"
#include "ReplayScenes.h"
#include "Route.h"
#include "SearchReplay.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using TCall = TRecordingSurface::TCall;
using TKind = TRecordingSurface::Kind;

std::vector<TScene> Scenes() {
    return ReplayScenes(40, GRIDPATH_CORPUS);
}

// The picture Before with Calls drawn on it, each with its own brush.
QImage Drawn(const TRasterCanvas& Before, const std::vector<TCall>& Calls, std::size_t Count) {
    TRasterCanvas Canvas = Before;
    for (std::size_t i = 0; i < Count; ++i) {
        const TCall& Call = Calls[i];
        Canvas.Brush.Color = Call.Brush;
        switch (Call.What) {
        case TKind::Square:
            Canvas.Rectangle(Call.First.X, Call.First.Y, Call.Second.X, Call.Second.Y);
            break;
        case TKind::Disc:
            Canvas.Ellipse(Call.First.X, Call.First.Y, Call.Second.X, Call.Second.Y);
            break;
        case TKind::Label:
            Canvas.TextOut(Call.First.X, Call.First.Y, Call.Text);
            break;
        case TKind::Line:
            Canvas.MoveTo(Call.First.X, Call.First.Y);
            Canvas.LineTo(Call.Second.X, Call.Second.Y);
            break;
        case TKind::Read:
            break;
        }
    }
    return Canvas.Picture();
}

class ReplayOfScene : public testing::TestWithParam<TScene> {};

TEST_P(ReplayOfScene, StepsAreTheSearchsOwn) {
    TRasterCanvas Before(FormLayout::ClientSize);
    TPoint Start;
    TPoint End;
    GetParam().Draw(Before, Start, End);

    // The frozen search, every call recorded; the first square of pass k is its k-th square.
    TRasterCanvas RefCanvas = Before;
    TRecordingSurface Recording(RefCanvas);
    Recording.Brush = Before.Brush;
    Recording.SquareLimit = 3000;
    TPerLookupSearch Reference(Recording);
    Reference.ptStart = Start;
    Reference.ptEnd = End;
    try {
        Reference.Button1Click(nullptr);
    } catch (const TRecordingSurface::TEndlessRun&) {
        GTEST_SKIP() << "a run of more than 3000 passes";
    }
    const std::vector<TCall>& Calls = Recording.Calls;
    std::vector<std::size_t> SquareAt; // the call index of each pass's square
    for (std::size_t i = 0; i < Calls.size(); ++i) {
        if (Calls[i].What == TKind::Square) {
            SquareAt.push_back(i);
        }
    }
    int RouteDiscs = 0;
    WalkRoute(Reference.ClosedList, [&](std::size_t) { ++RouteDiscs; });
    const std::size_t PassCalls = Calls.size() - 2 * static_cast<std::size_t>(RouteDiscs);

    // The window's click, recorded as the window records it.
    TRecordedClick Click(Before, Start, End);
    const TRasterCanvas& Main = Click.Surface;
    ASSERT_TRUE(Click.Record);
    TSearchReplay Replay(std::move(*Click.Record));
    const long long N = Replay.Passes();
    ASSERT_EQ(N, static_cast<long long>(SquareAt.size()));

    // Forward and backward, near both ends and in the middle.
    const std::vector<long long> Steps{N + 1, 0,     1, N / 2, N,     N + 1,
                                       2,     N - 1, N, 1,     N + 1, N / 2 + 1};
    for (const long long Step : Steps) {
        if (Step < 0 || Step > N + 1) {
            continue;
        }
        SCOPED_TRACE("step " + std::to_string(Step) + " of " + std::to_string(N + 1));
        Replay.Seek(Step);
        ASSERT_EQ(Replay.Step(), Step);
        if (Step == N + 1) {
            const QRect Shown = Replay.WindowPart();
            ASSERT_EQ(Replay.Picture().copy(Shown), Main.Picture().copy(Shown));
            std::vector<TRouteDisc> Route;
            for (std::size_t i = PassCalls; i < Calls.size(); i += 2) {
                Route.push_back(
                    {{Calls[i].First.X + 15, Calls[i].First.Y + 15}, std::stoi(Calls[i + 1].Text)});
            }
            EXPECT_EQ(Replay.Route(), Route);
            continue;
        }
        const std::size_t Upto = Step < N ? SquareAt[static_cast<std::size_t>(Step)] : PassCalls;
        ASSERT_EQ(Replay.Picture(), Drawn(Before, Calls, Upto));
        EXPECT_TRUE(Replay.Route().empty());

        // ClosedList only grows: after k passes it is the first k records of the whole run.
        const auto& Closed = Replay.ClosedList();
        ASSERT_EQ(Closed.size(), static_cast<std::size_t>(Step));
        for (std::size_t i = 0; i < Closed.size(); ++i) {
            EXPECT_EQ(Closed[i].X, Reference.ClosedList[i].X);
            EXPECT_EQ(Closed[i].Y, Reference.ClosedList[i].Y);
            EXPECT_EQ(Closed[i].Parent, Reference.ClosedList[i].Parent);
        }
        // OpenList holds the start and every point found so far, but those closed, nearest last.
        std::multiset<std::pair<int, int>> Waiting;
        if (Step == 0) {
            Waiting.insert({Start.X, Start.Y});
        } else {
            Waiting.insert({Reference.ClosedList[0].X, Reference.ClosedList[0].Y});
        }
        for (std::size_t i = 0; i < Upto; ++i) {
            if (Calls[i].What == TKind::Disc) {
                Waiting.insert({Calls[i].First.X + 15, Calls[i].First.Y + 15});
            }
        }
        for (const TPathNode& Node : Closed) {
            const auto At = Waiting.find({Node.X, Node.Y});
            ASSERT_NE(At, Waiting.end());
            Waiting.erase(At);
        }
        std::multiset<std::pair<int, int>> Open;
        for (const TPoint P : Replay.OpenList()) {
            Open.insert({P.X, P.Y});
        }
        EXPECT_EQ(Open, Waiting);
        const auto Key = [&](TPoint P) {
            const long long dX = P.X - End.X;
            const long long dY = P.Y - End.Y;
            return dX * dX + dY * dY;
        };
        EXPECT_TRUE(std::is_sorted(Replay.OpenList().begin(), Replay.OpenList().end(),
                                   [&](TPoint A, TPoint B) { return Key(A) > Key(B); }));
        if (Step == 0) {
            continue;
        }

        // Pass k: its brush is its square's, and each neighbour test is one pixel read, in
        // order, found new exactly when the pass drew a disc there.
        const std::size_t First = SquareAt[static_cast<std::size_t>(Step - 1)];
        EXPECT_EQ(Replay.Pass().Brush, Calls[First].Brush);
        std::vector<TCall> Reads;
        std::set<std::pair<int, int>> Discs;
        for (std::size_t i = First + 1; i < Upto; ++i) {
            if (Calls[i].What == TKind::Read) {
                Reads.push_back(Calls[i]);
            } else if (Calls[i].What == TKind::Disc) {
                Discs.insert({Calls[i].First.X + 15, Calls[i].First.Y + 15});
            }
        }
        const auto& Tests = Replay.Pass().Neighbours;
        ASSERT_EQ(Tests.size(), Reads.size());
        for (std::size_t d = 0; d < Tests.size(); ++d) {
            const TNeighbourTest& Test = Tests[d];
            EXPECT_EQ(Test.Point, Reads[d].First);
            EXPECT_EQ(Test.Pixel, Reads[d].Answer);
            EXPECT_EQ(Test.PlacedAt >= 0, Discs.count({Test.Point.X, Test.Point.Y}) == 1);
            if (Test.ClosedIndex >= 0) {
                const TPathNode& Node = Closed[static_cast<std::size_t>(Test.ClosedIndex)];
                EXPECT_EQ(TPoint(Node.X, Node.Y), Test.Point);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReplayOfScene, testing::ValuesIn(Scenes()),
                         [](const testing::TestParamInfo<TScene>& Info) {
                             return Info.param.Name;
                         });

// The replay of the last of Clicks clicks on a benchmark picture: after the first, the picture
// holds the search's marks and no tile the search draws on is of one colour.
std::unique_ptr<TSearchReplay> ReplayOf(const TBenchPicture& Picture, int Clicks) {
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    TClickRecorder Recorder;
    for (int i = 0; i < Clicks; ++i) {
        Recorder.Click(Canvas, Search);
    }
    return std::make_unique<TSearchReplay>(*Recorder.Take());
}

const TBenchPicture& BoxedInEnd() {
    for (const TBenchPicture& Picture : BenchPictures()) {
        if (Picture.Name == std::string("BoxedInEnd")) {
            return Picture;
        }
    }
    throw std::logic_error("no BoxedInEnd picture");
}

// A move and the passes it may run, each given from the passes N of the click.
struct TMoveCase {
    std::string Name;
    long long (*From)(long long N) = nullptr;
    long long (*To)(long long N) = nullptr;
    long long (*Passes)(long long N) = nullptr;
};

void PrintTo(const TMoveCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ReplayMoves : public testing::TestWithParam<TMoveCase> {};

// What makes moves cheap: the route step is put back, never drawn again, and going back runs
// again only the passes of one segment. A replay that ran the search from step 0 fails here.
TEST_P(ReplayMoves, RunOnlyThePassesTheyMust) {
    const TMoveCase& Case = GetParam();
    const std::unique_ptr<TSearchReplay> Replay = ReplayOf(BoxedInEnd(), 1);
    const long long N = Replay->Passes();
    ASSERT_GT(N, 3 * TSearchReplay::SegmentPasses);
    Replay->Seek(Case.From(N));
    const long long Before = Replay->PassesRun();
    Replay->Seek(Case.To(N));
    EXPECT_EQ(Replay->Step(), Case.To(N));
    EXPECT_EQ(Replay->PassesRun() - Before, Case.Passes(N));
}

constexpr long long Segment = TSearchReplay::SegmentPasses;

INSTANTIATE_TEST_SUITE_P(
    BoxedInEnd, ReplayMoves,
    testing::Values(
        TMoveCase{"step_0_to_the_route", [](long long) { return 0LL; },
                  [](long long N) { return N + 1; }, [](long long) { return 0LL; }},
        TMoveCase{"mid_pass_to_the_route", [](long long N) { return N / 2; },
                  [](long long N) { return N + 1; }, [](long long) { return 0LL; }},
        TMoveCase{"route_to_the_last_pass", [](long long N) { return N + 1; },
                  [](long long N) { return N; }, [](long long) { return 0LL; }},
        TMoveCase{"route_to_the_pass_before_the_last", [](long long N) { return N + 1; },
                  [](long long N) { return N - 1; },
                  [](long long N) { return (N - 2) % Segment + 1; }},
        TMoveCase{"route_to_pass_1", [](long long N) { return N + 1; },
                  [](long long) { return 1LL; }, [](long long) { return 1LL; }},
        TMoveCase{"route_to_step_0", [](long long N) { return N + 1; },
                  [](long long) { return 0LL; }, [](long long) { return 0LL; }},
        TMoveCase{"back_to_the_first_pass_of_a_segment", [](long long) { return 3 * Segment; },
                  [](long long) { return 2 * Segment + 1; }, [](long long) { return 1LL; }},
        TMoveCase{"back_one_pass", [](long long) { return 2 * Segment + 10; },
                  [](long long) { return 2 * Segment + 9; }, [](long long) { return 9LL; }},
        TMoveCase{"forward_runs_the_passes_between", [](long long) { return 10LL; },
                  [](long long) { return 30LL; }, [](long long) { return 20LL; }}),
    [](const testing::TestParamInfo<TMoveCase>& Info) { return Info.param.Name; });

class SegmentTiles : public testing::TestWithParam<int> {};

// A segment keeps no copy of a tile that no earlier segment drew on: the click's own pre-image
// is that tile as it was. A replay that silently copied them all fails here.
TEST_P(SegmentTiles, FirstDrawnTilesAreTheClicksOwn) {
    for (const TBenchPicture& Picture : BenchPictures()) {
        SCOPED_TRACE(Picture.Name);
        const std::unique_ptr<TSearchReplay> Replay = ReplayOf(Picture, GetParam());
        const TSearchReplay::TSegmentTiles Tiles = Replay->SegmentTiles();
        EXPECT_GT(Tiles.Distinct, 0u);
        EXPECT_EQ(Tiles.AsClick, Tiles.Distinct);
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, SegmentTiles, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& Info) {
                             return Info.param == 1 ? "first_search" : "search_over_its_marks";
                         });

// Pre-images of a clean window are kept as one colour a cell: what makes the click cheap, so a
// replay that silently saved every cell's pixels fails here.
TEST(ChangedTiles, CleanCellsAreKeptAsTheirColour) {
    const TBenchPicture& Picture = BenchPictures().front();
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    TClickRecorder Recorder;
    Recorder.Click(Canvas, Search);
    const std::optional<TClickRecord> Record = Recorder.Take();
    ASSERT_TRUE(Record);
    const TChangedTiles& Kept = *Record->Changed;
    // Only the cells of the start and end discs hold more than one colour.
    EXPECT_GT(Kept.Count(), 10u);
    EXPECT_LE(Kept.Count() - Kept.FlatCount(), 4u);
}

// Whether every tile the canvas claims to know the colour of is all of that colour.
testing::AssertionResult KnownTilesAreTrue(const TRasterCanvas& Canvas) {
    const TFlatTiles& Flat = Canvas.FlatTiles();
    const TTileGrid& Grid = Flat.Grid();
    const QImage& Picture = Canvas.Picture();
    for (std::size_t Tile = 0; Tile < Grid.Count(); ++Tile) {
        const QRgb Colour = Flat.Colour(Tile);
        if (Colour == TFlatTiles::Unknown) {
            continue;
        }
        const TTileGrid::TBox Box = Grid.Box(Tile);
        for (long long Y = Box.Top; Y < Box.Top + Box.Height; ++Y) {
            for (long long X = Box.Left; X < Box.Left + Box.Width; ++X) {
                if (Picture.pixel(static_cast<int>(X), static_cast<int>(Y)) != Colour) {
                    return testing::AssertionFailure()
                           << "tile " << Tile << " is known as one colour but pixel (" << X << ", "
                           << Y << ") differs";
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

// A picture drawn outside any recording, before a square is drawn while pre-images are kept.
struct TKnownCase {
    std::string Name;
    QSize ClientSize;
    std::function<void(TRasterCanvas&)> Draw;
    bool bKnown = false; // whether the square's tile is known to be of one colour beforehand
};

void PrintTo(const TKnownCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class KnownColours : public testing::TestWithParam<TKnownCase> {};

// The square fills exactly the tile of canvas point (60, 60): picture pixels 45..74 each way,
// before any scrolling.
TEST_P(KnownColours, TilesKnownToBeOfOneColourAreSavedUnread) {
    const TKnownCase& Case = GetParam();
    TRasterCanvas Canvas(Case.ClientSize);
    Case.Draw(Canvas);
    ASSERT_TRUE(KnownTilesAreTrue(Canvas));
    const QImage Before = Canvas.Picture().copy();

    TChangedTiles Images;
    Canvas.KeepChangedTiles(&Images);
    Canvas.Brush.Color = clRed;
    Canvas.Rectangle(45, 45, 75, 75);
    Canvas.KeepChangedTiles(nullptr);
    ASSERT_EQ(Images.Count(), 1u);
    EXPECT_EQ(Images.UnreadCount(), Case.bKnown ? 1u : 0u);
    EXPECT_TRUE(KnownTilesAreTrue(Canvas));

    // Putting the tile back restores the picture and tells the canvas what it put back.
    Canvas.PutBack(Images);
    ASSERT_EQ(Canvas.Picture(), Before);
    EXPECT_TRUE(KnownTilesAreTrue(Canvas));
    const QRect Tile = QRect(45, 45, 30, 30).translated(Canvas.ScrollOffset());
    bool bFlat = true;
    for (int Y = Tile.top(); Y <= Tile.bottom(); ++Y) {
        for (int X = Tile.left(); X <= Tile.right(); ++X) {
            bFlat = bFlat && Before.pixel(X, Y) == Before.pixel(Tile.topLeft());
        }
    }
    TChangedTiles Again;
    Canvas.KeepChangedTiles(&Again);
    Canvas.Rectangle(45, 45, 75, 75);
    Canvas.KeepChangedTiles(nullptr);
    EXPECT_EQ(Again.UnreadCount(), bFlat ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KnownColours,
    testing::Values(
        TKnownCase{"fresh_window", FormLayout::ClientSize, [](TRasterCanvas&) {}, true},
        TKnownCase{"stroke_through_the_tile", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) {
                       Canvas.MoveTo(40, 60);
                       Canvas.LineTo(80, 60);
                   },
                   false},
        TKnownCase{"stroke_stopping_short_of_the_tile", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) {
                       Canvas.MoveTo(0, 50);
                       Canvas.LineTo(45, 50); // its end point, the tile's first pixel, is left out
                   },
                   true},
        TKnownCase{"marker_disc", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) { Canvas.Ellipse(50, 50, 70, 70); }, false},
        TKnownCase{"label", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) { Canvas.TextOut(62, 70, "12"); }, false},
        TKnownCase{"static_text_face", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) {
                       Canvas.PaintStaticText(QRect(70, 40, 40, 12), QStringLiteral("Start"));
                   },
                   false},
        TKnownCase{"painter_fallback", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) {
                       Canvas.Brush.Color = clYellow;
                       Canvas.Rectangle(0, 0, 300, 300); // beyond the shape masks
                   },
                   false},
        TKnownCase{"grown_after_a_stroke", QSize(70, 70),
                   [](TRasterCanvas& Canvas) {
                       Canvas.MoveTo(50, 50);
                       Canvas.LineTo(60, 50);
                       Canvas.SetClientSize(FormLayout::ClientSize);
                   },
                   false},
        TKnownCase{"grown_clean", QSize(70, 70),
                   [](TRasterCanvas& Canvas) { Canvas.SetClientSize(FormLayout::ClientSize); },
                   true},
        TKnownCase{"grid_moved_onto_a_stroke", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) {
                       Canvas.MoveTo(75, 60); // in the next tile until the grid moves
                       Canvas.LineTo(81, 60);
                       Canvas.SetScrollOffset({7, 0});
                   },
                   false},
        TKnownCase{"scrolled_by_whole_tiles", FormLayout::ClientSize,
                   [](TRasterCanvas& Canvas) {
                       Canvas.SetScrollOffset({30, 0});
                   },
                   true}),
    [](const testing::TestParamInfo<TKnownCase>& Info) { return Info.param.Name; });

} // namespace

int main(int argc, char** argv) {
    return RunWithGuiApplication(argc, argv);
}
