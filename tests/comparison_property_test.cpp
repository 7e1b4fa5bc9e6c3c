// The comparison's properties on the benchmark's pictures, the property test's seeded inputs and
// the fuzz corpus: every route of the three searches steps between neighbours over no blocked
// point; breadth-first's has the fewest steps and Dijkstra's and A*'s the shortest length, against
// this test's own count; A* takes no more points than Dijkstra; the three are confined to the box
// the window names; and the panel of this program's search holds, at every step, exactly the
// lists of that step of a replay of the same click made apart from it.
#include "Comparison.h"
#include "FormLayout.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "GuiTestMain.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "RecordedClick.h"
#include "SearchReplay.h"
#include "ShortestRoutes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Boxes of more grid points than this are left out: they come from inputs that place the start
// or the end up to 100,000 pixels out (about a quarter of the seeded ones), which the window
// never meets, since its points are placed by clicks in the client area; breadth-first and
// Dijkstra, and this test's own count, would walk millions of points for each.
constexpr long long MostBoxPoints = 150000;

// A picture as it stands when "Search" is pressed, and what the search is aimed at.
struct TScene {
    std::string Name;
    std::function<void(TRasterCanvas&, TPoint&, TPoint&)> Draw;
};

void PrintTo(const TScene& Scene, std::ostream* Out) {
    *Out << Scene.Name;
}

TScene BenchScene(const TBenchPicture& Picture) {
    return {"bench_" + Picture.Name, [Picture](TRasterCanvas& Canvas, TPoint& Start, TPoint& End) {
                TPathSearch Aim(Canvas);
                DrawPicture(Picture, Canvas, Aim);
                Start = Aim.ptStart;
                End = Aim.ptEnd;
            }};
}

TScene InputScene(std::string Name, std::vector<std::uint8_t> In) {
    return {std::move(Name), [In](TRasterCanvas& Canvas, TPoint& Start, TPoint& End) {
                const TInputScene Scene = DrawInput(In.data(), In.size(), Canvas);
                Start = Scene.Start;
                End = Scene.End;
            }};
}

// One "Search" click on a copy of Before, recorded and replayed as the window does.
std::unique_ptr<TSearchReplay> ReplayOfClick(const TRasterCanvas& Before, TPoint Start, TPoint End,
                                             TPathSearch::TPassState* Final = nullptr,
                                             std::vector<TPoint>* Listed = nullptr) {
    TRecordedClick Click(Before, Start, End);
    if (Final) {
        *Final = Click.Search.PassState();
    }
    if (Listed) {
        for (const TPathNode& N : Click.Search.ClosedList) {
            Listed->push_back({N.X, N.Y});
        }
        Listed->insert(Listed->end(), Click.Search.OpenList.begin(), Click.Search.OpenList.end());
        Listed->push_back(Start);
    }
    return std::make_unique<TSearchReplay>(std::move(*Click.Record));
}

bool AreNeighbours(TPoint A, TPoint B) {
    return std::abs(A.X - B.X) <= 30 && std::abs(A.Y - B.Y) <= 30 && !(A == B);
}

// Checks everything of the comparison of one scene; false when its box is left out.
bool CheckScene(const TScene& Scene) {
    TRasterCanvas Before(FormLayout::ClientSize);
    TPoint Start;
    TPoint End;
    Scene.Draw(Before, Start, End);

    // The box by the window's words: the client area and every listed point, grown by a step,
    // on the lattice through the start.
    std::vector<TPoint> Listed;
    TPathSearch::TPassState Final;
    std::unique_ptr<TSearchReplay> Shared = ReplayOfClick(Before, Start, End, &Final, &Listed);
    long long MinX = 0, MinY = 0;
    long long MaxX = Before.ClientSize().width() - 1, MaxY = Before.ClientSize().height() - 1;
    for (const TPoint P : Listed) {
        MinX = std::min<long long>(MinX, P.X);
        MinY = std::min<long long>(MinY, P.Y);
        MaxX = std::max<long long>(MaxX, P.X);
        MaxY = std::max<long long>(MaxY, P.Y);
    }
    const auto Up = [](long long A, long long Through) {
        const long long D = A - Through;
        return Through + 30 * (D >= 0 ? (D + 29) / 30 : -((-D) / 30));
    };
    const auto Down = [](long long A, long long Through) {
        const long long D = A - Through;
        return Through + 30 * (D >= 0 ? D / 30 : -((-D + 29) / 30));
    };
    const TPoint TopLeft{static_cast<std::int32_t>(Up(MinX - 30, Start.X)),
                         static_cast<std::int32_t>(Up(MinY - 30, Start.Y))};
    const TPoint BottomRight{static_cast<std::int32_t>(Down(MaxX + 30, Start.X)),
                             static_cast<std::int32_t>(Down(MaxY + 30, Start.Y))};
    const long long BoxPoints =
        ((BottomRight.X - TopLeft.X) / 30LL + 1) * ((BottomRight.Y - TopLeft.Y) / 30LL + 1);
    if (BoxPoints > MostBoxPoints) {
        return false;
    }

    TComparison C(*Shared);
    EXPECT_EQ(C.Grid().TopLeft(), TopLeft);
    EXPECT_EQ(C.Grid().BottomRight(), BottomRight);
    EXPECT_EQ(Shared->Step(), 0) << "the replay is left where it stood";

    const TShortestRoutes Own = ShortestRoutes(Before, Start, End, TopLeft, BottomRight);
    for (const TCountingKind Kind : TComparison::Kinds) {
        const TCountingSearch& S = C.Counting(Kind);
        const int K = static_cast<int>(Kind);
        EXPECT_EQ(S.Stop() == TSearchStop::EndReached, Own.FewestSteps.has_value()) << K;
        if (!Own.FewestSteps) {
            EXPECT_TRUE(S.Route().empty()) << K;
            continue;
        }
        const std::vector<TPoint>& Route = S.Route();
        if (Route.empty()) {
            ADD_FAILURE() << K << ": no route";
            continue;
        }
        EXPECT_EQ(Route.front(), End) << K;
        EXPECT_EQ(Route.back(), Start) << K;
        for (std::size_t i = 1; i < Route.size(); ++i) {
            EXPECT_TRUE(AreNeighbours(Route[i - 1], Route[i])) << K << " step " << i;
            EXPECT_NE(Before.GetPixel(Route[i - 1].X, Route[i - 1].Y), clBlack) << K;
            EXPECT_TRUE(C.Grid().bHolds(Route[i])) << K;
        }
        if (Kind == TCountingKind::BreadthFirst) {
            EXPECT_EQ(S.RouteLength().Steps(), *Own.FewestSteps);
        } else {
            EXPECT_NEAR(static_cast<double>(S.RouteLength().Value()),
                        static_cast<double>(*Own.ShortestLength), 1e-9)
                << K;
        }
    }
    EXPECT_LE(C.Counting(TCountingKind::AStar).Passes(),
              C.Counting(TCountingKind::Dijkstra).Passes());

    // This program's panel against a replay of the same click made apart from the comparison,
    // forward through every step and back.
    const std::unique_ptr<TSearchReplay> ApartReplay = ReplayOfClick(Before, Start, End);
    TSearchReplay& Apart = *ApartReplay;
    std::vector<long long> Steps;
    for (long long k = 0; k <= C.LastStep(); ++k) {
        Steps.push_back(k);
    }
    for (long long k = C.LastStep(); k >= 0; k -= 7) {
        Steps.push_back(k);
    }
    TComparison::TPanelPoints Shown;
    for (const long long k : Steps) {
        C.Seek(k);
        Apart.Seek(std::min(k, Apart.LastStep()));
        // What the panel draws: the points taken in ClosedList's order and OpenList.
        C.PanelPoints(0, Shown);
        const auto SamePoint = [](TPoint A, const TPathNode& B) {
            return A.X == B.X && A.Y == B.Y;
        };
        if (C.Greedy().OpenList() != Apart.OpenList() ||
            C.Greedy().ClosedList() != Apart.ClosedList() || Shown.Waiting != Apart.OpenList() ||
            !std::equal(Shown.Taken.begin(), Shown.Taken.end(), Apart.ClosedList().begin(),
                        Apart.ClosedList().end(), SamePoint)) {
            ADD_FAILURE() << "this program's panel parts from the replay at step " << k;
            break;
        }
    }
    EXPECT_EQ(C.GreedyClosed().size(), Final.ClosedCount);
    EXPECT_EQ(C.GreedyWaitingAtEnd(), Final.OpenList.size());
    return true;
}

class BenchScenes : public testing::TestWithParam<TScene> {};

TEST_P(BenchScenes, KeepEveryProperty) {
    EXPECT_TRUE(CheckScene(GetParam()));
}

std::vector<TScene> AllBenchScenes() {
    std::vector<TScene> All;
    for (const TBenchPicture& Picture : BenchPictures()) {
        All.push_back(BenchScene(Picture));
    }
    for (const TBenchPicture& Picture : ScaledMazes()) {
        All.push_back(BenchScene(Picture));
    }
    return All;
}

INSTANTIATE_TEST_SUITE_P(Pictures, BenchScenes, testing::ValuesIn(AllBenchScenes()),
                         [](const auto& Info) { return Info.param.Name; });

class SeededScenes : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SeededScenes, KeepEveryProperty) {
    for (std::uint32_t i = 0; i < FuzzInputs::SeedsPerSlice; ++i) {
        const std::uint32_t Seed =
            FuzzInputs::FirstSeed + GetParam() * FuzzInputs::SeedsPerSlice + i;
        SCOPED_TRACE("seed " + std::to_string(Seed));
        CheckScene(InputScene("seed", FuzzInputs::SeededInput(Seed)));
        if (HasFatalFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slice, SeededScenes, testing::Range(std::uint32_t{0}, FuzzInputs::Slices));

TEST(CorpusScenes, KeepEveryProperty) {
    int Checked = 0;
    for (const auto& [Path, Input] : FuzzInputs::CorpusInputs(GRIDPATH_CORPUS)) {
        SCOPED_TRACE(Path.string());
        Checked += CheckScene(InputScene(Path.filename().string(), Input)) ? 1 : 0;
    }
    EXPECT_GT(Checked, 0) << "no inputs in " GRIDPATH_CORPUS;
}

} // namespace

int main(int argc, char** argv) {
    return RunWithGuiApplication(argc, argv);
}
