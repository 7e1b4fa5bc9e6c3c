// What a grid point is at a replay's step, and the words every window says it in: on a search
// from a black start disc to an end behind a wall, taken and waiting are decided before the
// pixel, so the start reads as listed over its black disc, a wall point as blocked, and a free
// point the search has not reached as not found yet.
#include "FormLayout.h"
#include "GuiTestMain.h"
#include "Pictures.h"
#include "PointState.h"
#include "RasterCanvas.h"
#include "RecordedClick.h"
#include "SearchReplay.h"
#include "StepText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr TPoint Start{90, 150};
constexpr TPoint End{420, 150};
constexpr TPoint OnWall{240, 150};
// The last step, whatever number it has.
constexpr long long LastStep = -1;

// The search from Start to End around a wall from (240, 60) down to (240, 270), replayed; the
// nearest waiting point is the last of OpenList.
std::unique_ptr<TSearchReplay> WallReplay() {
    const TBenchPicture Wall{"Wall", Start, End, {{{240, 60}, {240, 300}}}};
    TRasterCanvas Before(FormLayout::ClientSize);
    TPathSearch Aim(Before);
    DrawPicture(Wall, Before, Aim);
    TRecordedClick Click(Before, Start, End);
    return Click.Record ? std::make_unique<TSearchReplay>(std::move(*Click.Record)) : nullptr;
}

struct TPointCase {
    std::string Name;
    long long Step;
    TPoint Point;
    bool bBlackPixel; // what the picture shows there at that step, pure black or not
    TGridPointState State;
    QString Word;
    QString Pointer; // what the replay's pointer line says of the point
};

void PrintTo(const TPointCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class GridPointStateOf : public testing::TestWithParam<TPointCase> {};

TEST_P(GridPointStateOf, ListsFirstThenThePixel) {
    const TPointCase& Case = GetParam();
    const std::unique_ptr<TSearchReplay> Replay = WallReplay();
    ASSERT_TRUE(Replay);
    Replay->Seek(Case.Step == LastStep ? Replay->LastStep() : Case.Step);
    ASSERT_EQ(Replay->Surface().GetPixel(Case.Point.X, Case.Point.Y) == clBlack, Case.bBlackPixel);
    const TGridPointState State = GridPointState(*Replay, Case.Point);
    EXPECT_EQ(State, Case.State);
    EXPECT_EQ(GridPointStateText(State).toStdString(), Case.Word.toStdString());
    EXPECT_EQ(PointerText(*Replay, Case.Point).toStdString(), Case.Pointer.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    OnAWallScene, GridPointStateOf,
    testing::Values(
        TPointCase{"StartWaitsOverItsBlackDiscBeforeTheFirstPass", 0, Start, true,
                   TGridPointState::Waiting, "waiting",
                   "(90, 150): waiting, at index 0 of OpenList"},
        TPointCase{"StartIsTakenOverItsBlackDisc", 1, Start, true, TGridPointState::Taken, "taken",
                   "(90, 150): taken, at index 0 of ClosedList"},
        TPointCase{"NeighbourWaitsOverTheBlackTheFirstPassDrewThere", 1, TPoint{120, 150}, true,
                   TGridPointState::Waiting, "waiting",
                   "(120, 150): waiting, at index 7 of OpenList"},
        TPointCase{"WallPointIsBlocked", 1, OnWall, true, TGridPointState::Blocked, "blocked",
                   "(240, 150): blocked"},
        TPointCase{"WallPointStaysBlockedAtTheRoute", LastStep, OnWall, true,
                   TGridPointState::Blocked, "blocked", "(240, 150): blocked"},
        TPointCase{"WallPointIsBlockedAtStepZero", 0, OnWall, true, TGridPointState::Blocked,
                   "blocked", "(240, 150): blocked"},
        TPointCase{"UnreachedEndIsNotFoundYet", 1, End, false, TGridPointState::NotFoundYet,
                   "not found yet", "(420, 150): not found yet"},
        TPointCase{"FreePointNeverListedIsNotFoundYet", LastStep, TPoint{570, 30}, false,
                   TGridPointState::NotFoundYet, "not found yet", "(570, 30): not found yet"}),
    [](const testing::TestParamInfo<TPointCase>& Info) { return Info.param.Name; });

} // namespace

int main(int argc, char** argv) {
    return RunWithGuiApplication(argc, argv);
}
