// The mazes Ctrl+M and --maze make, over many seeds and window sizes: what a maze must be for the
// search (walls that block, corridors that join), that a seed makes one picture, that the search
// on a maze keeps every rule the property tests hold it to, and the file --maze writes.
#include "FormLayout.h"
#include "FreshPicture.h"
#include "GuiTestMain.h"
#include "Maze.h"
#include "MazeFile.h"
#include "PathLock.h"
#include "PerLookupSearch.h"
#include "RecordingSurface.h"
#include "SceneFile.h"
#include "SearchInvariants.h"
#include "ShortestRoutes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A drawing field and a run of seeds to make mazes in it with.
struct TMazeCase {
    std::string Name;
    QSize ClientSize;
    QPoint ScrollOffset;
    std::uint32_t FirstSeed = 1;
    std::uint32_t Seeds = 1;
};

std::ostream& operator<<(std::ostream& Out, const TMazeCase& Case) {
    return Out << Case.Name;
}

std::string CaseName(const testing::TestParamInfo<TMazeCase>& Info) {
    return Info.param.Name;
}

const std::vector<TMazeCase>& MazeCases() {
    static const std::vector<TMazeCase> Cases{
        {"SmallestWindow", {240, 240}, {}, 1, 40},
        {"WindowAsItOpens", FormLayout::ClientSize, {}, 1, 60},
        {"NarrowTallWindow", {241, 1000}, {}, 100, 20},
        {"WideLowWindow", {2000, 269}, {}, 200, 20},
        {"SizesOffTheGrid", {997, 613}, {}, 300, 20},
        {"ScrolledOverTheControls", {400, 300}, {300, 150}, 400, 20},
        {"ScrolledToTheCorner", {240, 240}, {441, 201}, 500, 20},
        {"FullHd", {1920, 1080}, {}, 600, 4},
        {"LargestWindow", {7680, 4320}, {}, 700, 1},
    };
    return Cases;
}

// The grid points of the maze that Kind holds.
std::vector<TPoint> PointsOf(const TMazeLayout& Maze, TMazePoint Kind) {
    std::vector<TPoint> Points;
    for (int Row = 0; Row < Maze.Rows; ++Row) {
        for (int Column = 0; Column < Maze.Columns; ++Column) {
            if (Maze.At(Column, Row) == Kind) {
                Points.push_back({30 * Column, 30 * Row});
            }
        }
    }
    return Points;
}

TMazePoint KindAt(const TMazeLayout& Maze, TPoint P) {
    if (P.X % 30 != 0 || P.Y % 30 != 0) {
        return TMazePoint::Outside;
    }
    return Maze.At(P.X / 30, P.Y / 30);
}

// The grid points an eight-neighbour flood from Start reaches, testing only each destination's
// pixel as the search does (pure black blocks; anything else, the invalid colour too, is free),
// and the first point it reached outside the maze's corridors, if any: it stops there.
struct TFlood {
    std::set<std::pair<int, int>> Reached;
    std::optional<TPoint> Escaped;
};
TFlood Flood(const TCanvas& Picture, const TMazeLayout& Maze, TPoint Start) {
    TFlood Result;
    std::deque<TPoint> Queue{Start};
    Result.Reached.insert({Start.X, Start.Y});
    while (!Queue.empty()) {
        const TPoint P = Queue.front();
        Queue.pop_front();
        for (int dY = -30; dY <= 30; dY += 30) {
            for (int dX = -30; dX <= 30; dX += 30) {
                const TPoint Q{P.X + dX, P.Y + dY};
                if ((dX == 0 && dY == 0) || Picture.GetPixel(Q.X, Q.Y) == clBlack ||
                    !Result.Reached.insert({Q.X, Q.Y}).second) {
                    continue;
                }
                if (KindAt(Maze, Q) != TMazePoint::Corridor) {
                    Result.Escaped = Q;
                    return Result;
                }
                Queue.push_back(Q);
            }
        }
    }
    return Result;
}

std::string Named(TPoint P) {
    return "(" + std::to_string(P.X) + ", " + std::to_string(P.Y) + ")";
}

class MazeShape : public testing::TestWithParam<TMazeCase> {};

// Walls block, corridors join: the flood from the start takes every corridor point and nothing
// beyond them.
TEST_P(MazeShape, FloodFromStartFillsEveryCorridorAndNothingElse) {
    const TMazeCase& Case = GetParam();
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + Case.Seeds; ++Seed) {
        const std::optional<TMaze> Maze = MakeMaze(Case.ClientSize, Case.ScrollOffset, Seed);
        ASSERT_TRUE(Maze) << "seed " << Seed;
        const TFlood Flooded = Flood(Maze->Picture, Maze->Layout, Maze->Fields.ptStart);
        ASSERT_FALSE(Flooded.Escaped)
            << "seed " << Seed << ": the flood left the maze at " << Named(*Flooded.Escaped);
        const std::vector<TPoint> Corridors = PointsOf(Maze->Layout, TMazePoint::Corridor);
        ASSERT_EQ(Flooded.Reached.size(), Corridors.size()) << "seed " << Seed;
        // A maze, not a hall: most of its blocks' points are corridor or wall, both many.
        ASSERT_GE(Corridors.size(), PointsOf(Maze->Layout, TMazePoint::Wall).size() / 3)
            << "seed " << Seed;
    }
}

// Every wall point is pure black, and no other grid point is but the start's disc centre and
// what the fresh picture holds black already (the label's characters, where the field shows them).
TEST_P(MazeShape, BlackGridPointsAreTheWallsAndTheStart) {
    const TMazeCase& Case = GetParam();
    const TRasterCanvas Fresh = FreshPicture(Case.ClientSize, Case.ScrollOffset);
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + Case.Seeds; ++Seed) {
        const std::optional<TMaze> Maze = MakeMaze(Case.ClientSize, Case.ScrollOffset, Seed);
        ASSERT_TRUE(Maze);
        for (int Y = 0; Y < Case.ClientSize.height(); Y += 30) {
            for (int X = 0; X < Case.ClientSize.width(); X += 30) {
                const bool bWall = KindAt(Maze->Layout, {X, Y}) == TMazePoint::Wall;
                const bool bStart = TPoint{X, Y} == Maze->Fields.ptStart;
                const bool bBlackBefore = Fresh.GetPixel(X, Y) == clBlack;
                ASSERT_FALSE(bWall && bBlackBefore) << "a wall over the label at " << Named({X, Y});
                ASSERT_EQ(Maze->Picture.GetPixel(X, Y) == clBlack, bWall || bStart || bBlackBefore)
                    << "seed " << Seed << " at " << Named({X, Y});
            }
        }
    }
}

// Walls meet side to side, never only corner to corner, and corridors are one point wide: no
// two-by-two block of grid points holds two walls on one diagonal and corridors on the other, nor
// four corridors.
TEST_P(MazeShape, WallsJoinSideToSideAroundNarrowCorridors) {
    const TMazeCase& Case = GetParam();
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + Case.Seeds; ++Seed) {
        const std::optional<TMaze> Maze = MakeMaze(Case.ClientSize, Case.ScrollOffset, Seed);
        ASSERT_TRUE(Maze);
        const TMazeLayout& L = Maze->Layout;
        for (int Row = 0; Row + 1 < L.Rows; ++Row) {
            for (int Column = 0; Column + 1 < L.Columns; ++Column) {
                const auto Wall = [&](int dC, int dR) {
                    return L.At(Column + dC, Row + dR) == TMazePoint::Wall;
                };
                const auto Corridor = [&](int dC, int dR) {
                    return L.At(Column + dC, Row + dR) == TMazePoint::Corridor;
                };
                const TPoint P{30 * Column, 30 * Row};
                ASSERT_FALSE(Wall(0, 0) && Wall(1, 1) && !Wall(1, 0) && !Wall(0, 1))
                    << "seed " << Seed << ": walls only corner to corner at " << Named(P);
                ASSERT_FALSE(Wall(1, 0) && Wall(0, 1) && !Wall(0, 0) && !Wall(1, 1))
                    << "seed " << Seed << ": walls only corner to corner at " << Named(P);
                ASSERT_FALSE(Corridor(0, 0) && Corridor(1, 0) && Corridor(0, 1) && Corridor(1, 1))
                    << "seed " << Seed << ": a corridor two points wide at " << Named(P);
            }
        }
    }
}

// The maze lies inside the drawing field and leaves the controls and the label alone: every
// maze point and every pixel the maze changed lies in the field, outside their rectangles.
TEST_P(MazeShape, LiesInTheFieldClearOfTheControlsAndTheLabel) {
    const TMazeCase& Case = GetParam();
    const QRect Field(Case.ScrollOffset, Case.ClientSize);
    const QRect Reserved[] = {FreshLabel1Rect(), FormLayout::ComboBox1Rect,
                              FormLayout::Button1Rect};
    const QImage Fresh = FreshPicture(Case.ClientSize, Case.ScrollOffset).Picture();
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + Case.Seeds; ++Seed) {
        const std::optional<TMaze> Maze = MakeMaze(Case.ClientSize, Case.ScrollOffset, Seed);
        ASSERT_TRUE(Maze);
        const QImage& Drawn = Maze->Picture.Picture();
        ASSERT_EQ(Drawn.size(), Fresh.size());
        for (int Y = 0; Y < Drawn.height(); ++Y) {
            for (int X = 0; X < Drawn.width(); ++X) {
                if (Drawn.pixel(X, Y) == Fresh.pixel(X, Y)) {
                    continue;
                }
                ASSERT_TRUE(Field.contains(X, Y)) << "seed " << Seed << ": drew at picture pixel "
                                                  << Named({X, Y}) << ", outside the field";
                for (const QRect& Rect : Reserved) {
                    ASSERT_FALSE(Rect.contains(X, Y))
                        << "seed " << Seed << ": drew at picture "
                        << "pixel " << Named({X, Y}) << " over a control or the label";
                }
            }
        }
    }
}

// The start and the end sit in opposite corners: the corridor points nearest to and farthest
// from the field's top-left corner, drawn as their clicks draw them, the brush left yellow.
TEST_P(MazeShape, StartAndEndSitInOppositeCorners) {
    const TMazeCase& Case = GetParam();
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + Case.Seeds; ++Seed) {
        const std::optional<TMaze> Maze = MakeMaze(Case.ClientSize, Case.ScrollOffset, Seed);
        ASSERT_TRUE(Maze);
        const std::vector<TPoint> Corridors = PointsOf(Maze->Layout, TMazePoint::Corridor);
        const auto Sum = [](TPoint P) { return P.X + P.Y; };
        for (const TPoint P : Corridors) {
            ASSERT_GE(Sum(P), Sum(Maze->Fields.ptStart)) << "seed " << Seed << " at " << Named(P);
            ASSERT_LE(Sum(P), Sum(Maze->Fields.ptEnd)) << "seed " << Seed << " at " << Named(P);
        }
        ASSERT_EQ(KindAt(Maze->Layout, Maze->Fields.ptStart), TMazePoint::Corridor);
        ASSERT_EQ(KindAt(Maze->Layout, Maze->Fields.ptEnd), TMazePoint::Corridor);
        ASSERT_NE(Maze->Fields.ptStart, Maze->Fields.ptEnd);
        ASSERT_EQ(Maze->Picture.GetPixel(Maze->Fields.ptEnd.X, Maze->Fields.ptEnd.Y), clYellow);
        ASSERT_EQ(Maze->Fields.Brush, clYellow);
        ASSERT_EQ(Maze->Picture.Brush.Color, clYellow);
    }
}

// The search on a maze keeps every rule of the property tests, lists, drawing and pixels alike
// as the frozen per-lookup search, and, the end being reachable, never runs out of points: it
// takes the end or gives up crowded, by a route no shorter than the fewest steps.
TEST_P(MazeShape, SearchKeepsTheModelsRules) {
    const TMazeCase& Case = GetParam();
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + Case.Seeds; ++Seed) {
        const std::optional<TMaze> Maze = MakeMaze(Case.ClientSize, Case.ScrollOffset, Seed);
        ASSERT_TRUE(Maze);
        TRasterCanvas Raster = Maze->Picture;
        TRecordingSurface Surface(Raster);
        Surface.Brush = Raster.Brush;
        TPathSearch Search(Surface);
        Search.ptStart = Maze->Fields.ptStart;
        Search.ptEnd = Maze->Fields.ptEnd;
        Search.Button1Click(nullptr);
        EXPECT_EQ(SearchInvariants::BrokenRules(Search, Surface, Maze->Fields.Brush),
                  std::vector<std::string>{})
            << "seed " << Seed;

        TRasterCanvas Frozen = Maze->Picture;
        TPerLookupSearch Reference(Frozen);
        Reference.ptStart = Maze->Fields.ptStart;
        Reference.ptEnd = Maze->Fields.ptEnd;
        Reference.Button1Click(nullptr);
        EXPECT_EQ(Search.ClosedList, Reference.ClosedList) << "seed " << Seed;
        EXPECT_EQ(Search.OpenList, Reference.OpenList) << "seed " << Seed;
        EXPECT_TRUE(Raster.Picture() == Frozen.Picture()) << "seed " << Seed;

        const TShortestRoutes Shortest =
            ShortestRoutes(Maze->Picture, Maze->Fields.ptStart, Maze->Fields.ptEnd, {0, 0},
                           {30 * (Maze->Layout.Columns - 1), 30 * (Maze->Layout.Rows - 1)});
        ASSERT_TRUE(Shortest.FewestSteps) << "seed " << Seed << ": the end is walled off";
        ASSERT_FALSE(Search.OpenList.empty()) << "seed " << Seed << ": ran out of points";
        const TPathNode& Last = Search.ClosedList.back();
        if (TPoint{Last.X, Last.Y} == Maze->Fields.ptEnd) {
            long long Steps = 0;
            for (int i = static_cast<int>(Search.ClosedList.size()) - 1; i > 0;
                 i = Search.ClosedList[static_cast<std::size_t>(i)].Parent) {
                ++Steps;
            }
            EXPECT_GE(Steps, *Shortest.FewestSteps) << "seed " << Seed;
        } else {
            EXPECT_GE(Search.OpenList.size(), TPathSearch::GiveUpWaiting) << "seed " << Seed;
        }
    }
}

// One seed, one picture: made twice, every pixel and field the same.
TEST_P(MazeShape, SameSeedGivesSamePicture) {
    const TMazeCase& Case = GetParam();
    const std::optional<TMaze> First = MakeMaze(Case.ClientSize, Case.ScrollOffset, Case.FirstSeed);
    const std::optional<TMaze> Again = MakeMaze(Case.ClientSize, Case.ScrollOffset, Case.FirstSeed);
    ASSERT_TRUE(First && Again);
    EXPECT_TRUE(First->Picture.Picture() == Again->Picture.Picture());
    EXPECT_EQ(First->Fields, Again->Fields);
}

INSTANTIATE_TEST_SUITE_P(Fields, MazeShape, testing::ValuesIn(MazeCases()), CaseName);

class MazeSeeds : public testing::TestWithParam<TMazeCase> {};

// Other seeds, other mazes: no two of the case's seeds give the same walls, where the field holds
// mazes enough for that (a 240 x 240 window holds nine cells and 192 mazes).
TEST_P(MazeSeeds, DifferentSeedsGiveDifferentMazes) {
    const TMazeCase& Case = GetParam();
    std::set<std::vector<TMazePoint>> Seen;
    for (std::uint32_t Seed = Case.FirstSeed; Seed < Case.FirstSeed + Case.Seeds; ++Seed) {
        const std::optional<TMaze> Maze = MakeMaze(Case.ClientSize, Case.ScrollOffset, Seed);
        ASSERT_TRUE(Maze);
        EXPECT_TRUE(Seen.insert(Maze->Layout.Points).second) << "seed " << Seed << " repeats";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MazeSeeds,
    testing::Values(TMazeCase{"WindowAsItOpens", FormLayout::ClientSize, {}, 1, 200},
                    TMazeCase{"ScrolledWindow", {900, 600}, {120, 60}, 1, 50},
                    TMazeCase{"NeighbourSeedsOnFullHd", {1920, 1080}, {}, 1000, 10}),
    CaseName);

// Where no cell fits (a field smaller than one cell's block, or one the controls fill), there is
// no maze.
TEST(MazeRoom, NoMazeWhereNoCellFits) {
    EXPECT_FALSE(MakeMaze({60, 200}, {}, 1));
    EXPECT_FALSE(MakeMaze({200, 60}, {}, 1));
    EXPECT_FALSE(MakeMaze({140, 60}, {540, 300}, 1));
    EXPECT_TRUE(MakeMaze({61, 61}, {}, 1));
}

// The window sizes --maze takes.
struct TSizeCase {
    std::string Name;
    QString Text;
    std::optional<QSize> Size;
};
class MazeWindowSizes : public testing::TestWithParam<TSizeCase> {};
TEST_P(MazeWindowSizes, AreReadAsGiven) {
    EXPECT_EQ(MazeWindowSize(GetParam().Text), GetParam().Size);
}
INSTANTIATE_TEST_SUITE_P(Texts, MazeWindowSizes,
                         testing::Values(TSizeCase{"Smallest", "240x240", QSize(240, 240)},
                                         TSizeCase{"Largest", "7680x4320", QSize(7680, 4320)},
                                         TSizeCase{"TooNarrow", "239x240", std::nullopt},
                                         TSizeCase{"TooLow", "240x239", std::nullopt},
                                         TSizeCase{"TooWide", "7681x4320", std::nullopt},
                                         TSizeCase{"TooHigh", "7680x4321", std::nullopt},
                                         TSizeCase{"CapitalX", "680X441", std::nullopt},
                                         TSizeCase{"Spaced", "680 x 441", std::nullopt},
                                         TSizeCase{"Signed", "+680x441", std::nullopt},
                                         TSizeCase{"OneNumber", "680", std::nullopt},
                                         TSizeCase{"Huge", "99999999999x441", std::nullopt},
                                         TSizeCase{"Empty", "", std::nullopt}),
                         [](const testing::TestParamInfo<TSizeCase>& Info) {
                             return Info.param.Name;
                         });

// The program itself, as a teacher runs it: `gridpath --maze SIZE [--seed N] -o OUT` with no
// display at all.
struct TRun {
    int Status = -1;
    QString Errors;
};
TRun RunProgram(const QStringList& Arguments) {
    QProcess Program;
    QProcessEnvironment Bare = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        Bare.remove(QString::fromLatin1(Name));
    }
    Program.setProcessEnvironment(Bare);
    Program.start(QStringLiteral(GRIDPATH_BIN), Arguments);
    if (!Program.waitForFinished(60000) || Program.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {Program.exitCode(), QString::fromLocal8Bit(Program.readAllStandardError())};
}

struct TWriteCase {
    std::string Name;
    QStringList Options; // besides -o
    QSize Size;
    std::uint32_t Seed = 1;
};
class MazeCommand : public testing::TestWithParam<TWriteCase> {};

// The file holds the maze MakeMaze makes at that size, unscrolled, with a fresh start's mode, and
// the same command writes the same bytes again.
TEST_P(MazeCommand, WritesTheMazeSceneWithoutADisplay) {
    QTemporaryDir Folder;
    const QString Out = Folder.filePath(QStringLiteral("maze.png"));
    const QString Again = Folder.filePath(QStringLiteral("again.png"));
    ASSERT_EQ(RunProgram(GetParam().Options + QStringList{"-o", Out}).Status, 0);
    ASSERT_EQ(RunProgram(GetParam().Options + QStringList{"--output", Again}).Status, 0);
    const auto Opened = OpenSceneFile(Out);
    ASSERT_TRUE(std::holds_alternative<TOpenedScene>(Opened));
    const TOpenedScene& Scene = std::get<TOpenedScene>(Opened);
    const std::optional<TMaze> Maze = MakeMaze(GetParam().Size, {}, GetParam().Seed);
    ASSERT_TRUE(Maze && Scene.State);
    EXPECT_TRUE(Scene.Picture == Maze->Picture.Picture());
    EXPECT_EQ(*Scene.State,
              (TSceneState{Maze->Fields, FormLayout::StartPointer, GetParam().Size, QPoint()}));
    QFile First(Out);
    QFile Second(Again);
    ASSERT_TRUE(First.open(QIODevice::ReadOnly) && Second.open(QIODevice::ReadOnly));
    EXPECT_EQ(First.readAll(), Second.readAll());
}
INSTANTIATE_TEST_SUITE_P(
    Options, MazeCommand,
    testing::Values(
        TWriteCase{"SeedOneWhenNoneIsGiven", {"--maze", "680x441"}, {680, 441}, 1},
        TWriteCase{
            "GivenSeed", {"--seed", "4294967295", "--maze", "240x300"}, {240, 300}, 4294967295u},
        TWriteCase{"LargeWindow", {"--maze", "3840x2160", "--seed", "0"}, {3840, 2160}, 0}),
    [](const testing::TestParamInfo<TWriteCase>& Info) { return Info.param.Name; });

// A file that cannot be written is named with the reason, status 1, and an old one stays whole.
TEST(MazeCommandFails, IntoAMissingFolder) {
    QTemporaryDir Folder;
    const QString Out = Folder.filePath(QStringLiteral("no-such-folder/maze.png"));
    const TRun Run = RunProgram({"--maze", "680x441", "-o", Out});
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(Run.Errors.contains(QStringLiteral("Could not save \"%1\"").arg(Out)))
        << Run.Errors.toStdString();
    EXPECT_TRUE(Run.Errors.contains(QStringLiteral("does not exist"))) << Run.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(Out));
}

TEST(MazeCommandFails, OverAnUnchangeableFileLeavesItWhole) {
    QTemporaryDir Folder;
    const QString Out = Folder.filePath(QStringLiteral("maze.png"));
    {
        QFile Old(Out);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("the old scene");
    }
    const TPathLock Lock(Folder.path(), true);
    if (!Lock.Held()) {
        GTEST_SKIP() << "the folder could not be made unchangeable here";
    }
    const TRun Run = RunProgram({"--maze", "680x441", "-o", Out});
    EXPECT_EQ(Run.Status, 1);
    EXPECT_TRUE(Run.Errors.contains(QStringLiteral("Could not save \"%1\"").arg(Out)))
        << Run.Errors.toStdString();
    QFile Old(Out);
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), QByteArray("the old scene"));
}

} // namespace

int main(int argc, char** argv) {
    return RunWithGuiApplication(argc, argv);
}
