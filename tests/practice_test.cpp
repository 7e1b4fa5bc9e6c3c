// A round of practice over a replay, without widgets: on the benchmark's pictures, the property
// test's seeded inputs and the fuzz corpus, at every pass the one answer accepted for the point
// taken is the pass's, and for its link its parent; each wrong answer's reason holds against
// this test's own reading of the lists; and whole exercises on small scenes give their scores.
#include "FormLayout.h"
#include "GridSteps.h"
#include "GuiTestMain.h"
#include "Pictures.h"
#include "Practice.h"
#include "RasterCanvas.h"
#include "RecordedClick.h"
#include "ReplayScenes.h"
#include "SearchReplay.h"
#include "StepText.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

// Scores print as the window says them.
void PrintTo(const TPracticeScore& Score, std::ostream* Out) {
    *Out << ScoreText(Score).toStdString();
}

namespace {

std::int64_t Key(TPoint P, TPoint End) {
    const std::int64_t dX = P.X - End.X;
    const std::int64_t dY = P.Y - End.Y;
    return dX * dX + dY * dY;
}

bool bHolds(const std::vector<TPoint>& List, TPoint P) {
    return std::find(List.begin(), List.end(), P) != List.end();
}

bool bHolds(const std::vector<TPathNode>& List, TPoint P) {
    return std::any_of(List.begin(), List.end(),
                       [P](const TPathNode& Node) { return Node.X == P.X && Node.Y == P.Y; });
}

// The direction from From to its neighbour To, or -1 when To is no neighbour.
int DirectionTo(TPoint From, TPoint To) {
    for (std::size_t d = 0; d < Steps.size(); ++d) {
        if (Neighbour(From, Steps[d]) == To) {
            return static_cast<int>(d);
        }
    }
    return -1;
}

// This test's own reading of who found what: each point's label and the pass that found it,
// read off each pass's neighbour tests as the replay walks forward.
struct TFinds {
    std::map<std::pair<int, int>, int> Label;
    std::map<std::pair<int, int>, TPoint> Finder;
    int Count = 0;

    // Reads the pass the replay now stands at.
    void Read(const TSearchReplay& Replay) {
        const TPathNode& Node = Replay.ClosedList().back();
        for (const TNeighbourTest& Test : Replay.Pass().Neighbours) {
            if (Test.PlacedAt >= 0) {
                Label[{Test.Point.X, Test.Point.Y}] = ++Count;
                Finder[{Test.Point.X, Test.Point.Y}] = {Node.X, Node.Y};
            }
        }
    }
    int LabelOf(TPoint P) const {
        const auto At = Label.find({P.X, P.Y});
        return At == Label.end() ? 0 : At->second;
    }
};

std::unique_ptr<TSearchReplay> ReplayOf(const TScene& Scene) {
    TRasterCanvas Before(FormLayout::ClientSize);
    TPoint Start;
    TPoint End;
    Scene.Draw(Before, Start, End);
    TRecordedClick Click(Before, Start, End);
    return std::make_unique<TSearchReplay>(std::move(*Click.Record));
}

class PracticeOfScene : public testing::TestWithParam<TScene> {};

TEST_P(PracticeOfScene, OneAnswerIsAcceptedAndEveryReasonHolds) {
    const std::unique_ptr<TSearchReplay> Replay = ReplayOf(GetParam());
    if (Replay->Passes() > 3000) {
        GTEST_SKIP() << "a run of more than 3000 passes";
    }
    const TPoint End = Replay->ptEnd();
    TFinds Finds;
    for (long long k = 0; k < Replay->Passes(); ++k) {
        SCOPED_TRACE("before pass " + std::to_string(k + 1));
        Replay->Seek(k);
        const std::vector<TPoint> Open = Replay->OpenList();
        const std::vector<TPathNode> Closed = Replay->ClosedList();

        // Every waiting point, a few taken ones and the neighbours of every waiting point.
        std::vector<TPoint> Answers = Open;
        for (std::size_t i = 0; i < Closed.size(); i += 1 + Closed.size() / 8) {
            Answers.push_back({Closed[i].X, Closed[i].Y});
        }
        for (const TPoint P : Open) {
            for (const TStep Step : Steps) {
                Answers.push_back(Neighbour(P, Step));
            }
        }
        std::optional<TPoint> Accepted;
        for (const TPoint A : Answers) {
            const TJudgement Verdict = JudgeTaken(*Replay, A);
            ASSERT_EQ(Verdict.Answer, A);
            if (Verdict.bRight) {
                ASSERT_TRUE(!Accepted || *Accepted == A) << PointText(A).toStdString();
                Accepted = A;
                continue;
            }
            SCOPED_TRACE(Verdict.Reason.toStdString());
            ASSERT_TRUE(Verdict.Reason.startsWith(PointText(A)));
            switch (Verdict.Kind) {
            case TReasonKind::NearerWaits:
                ASSERT_TRUE(bHolds(Open, A) && bHolds(Open, Verdict.Named));
                EXPECT_LT(Key(Verdict.Named, End), Key(A, End));
                EXPECT_TRUE(Verdict.Reason.contains(
                    QStringLiteral("%1 against %2").arg(Key(Verdict.Named, End)).arg(Key(A, End))));
                break;
            case TReasonKind::TiedFoundLater:
                ASSERT_TRUE(bHolds(Open, A) && bHolds(Open, Verdict.Named));
                EXPECT_EQ(Key(Verdict.Named, End), Key(A, End));
                EXPECT_LT(Finds.LabelOf(Verdict.Named), Finds.LabelOf(A));
                EXPECT_TRUE(Verdict.Reason.contains(PointText(Verdict.Named)));
                break;
            case TReasonKind::NotWaiting:
                EXPECT_FALSE(bHolds(Open, A));
                if (bHolds(Closed, A)) {
                    EXPECT_TRUE(Verdict.Reason.endsWith(QStringLiteral("it is taken")));
                } else if (Replay->Surface().GetPixel(A.X, A.Y) == clBlack) {
                    EXPECT_TRUE(Verdict.Reason.endsWith(QStringLiteral("it is blocked")));
                } else {
                    EXPECT_TRUE(Verdict.Reason.endsWith(QStringLiteral("it is not found yet")));
                }
                break;
            default:
                ADD_FAILURE() << "a wrong answer with a right answer's reason";
            }
        }
        ASSERT_TRUE(Accepted);
        const TPoint Taken = *Accepted;

        // The link: every neighbour of the point taken and a few points farther off.
        std::vector<TPoint> Links;
        for (const TStep Step : Steps) {
            Links.push_back(Neighbour(Taken, Step));
            Links.push_back(Neighbour(Neighbour(Taken, Step), Step));
        }
        std::optional<TPoint> Link;
        for (const TPoint A : Links) {
            const TJudgement Verdict = JudgeLink(*Replay, Taken, A);
            if (Verdict.bRight) {
                ASSERT_TRUE(!Link || *Link == A);
                Link = A;
                EXPECT_EQ(Verdict.Direction, DirectionTo(Taken, A));
                continue;
            }
            if (k == 0) {
                continue; // the start links to nothing
            }
            SCOPED_TRACE(Verdict.Reason.toStdString());
            ASSERT_TRUE(Verdict.Reason.startsWith(PointText(A)));
            switch (Verdict.Kind) {
            case TReasonKind::LaterLink:
                ASSERT_TRUE(bHolds(Closed, A) && bHolds(Closed, Verdict.Named));
                EXPECT_GE(DirectionTo(Taken, A), 0);
                EXPECT_GE(DirectionTo(Taken, Verdict.Named), 0);
                EXPECT_LT(DirectionTo(Taken, Verdict.Named), DirectionTo(Taken, A));
                break;
            case TReasonKind::NotNext:
                EXPECT_TRUE(bHolds(Closed, A));
                EXPECT_EQ(DirectionTo(Taken, A), -1);
                break;
            case TReasonKind::NotTaken:
                EXPECT_FALSE(bHolds(Closed, A));
                break;
            default:
                ADD_FAILURE() << "a wrong link with a right answer's reason";
            }
        }

        // The pass itself: it took the point accepted and linked it to the link accepted.
        Replay->Seek(k + 1);
        Finds.Read(*Replay);
        const TPathNode& Node = Replay->ClosedList().back();
        ASSERT_EQ(TPoint(Node.X, Node.Y), Taken);
        if (k == 0) {
            EXPECT_EQ(Node.Parent, -1);
            EXPECT_FALSE(Link);
        } else {
            ASSERT_TRUE(Link);
            const TPathNode& Parent = Replay->ClosedList()[static_cast<std::size_t>(Node.Parent)];
            EXPECT_EQ(TPoint(Parent.X, Parent.Y), *Link);
        }
    }
    // The replay's labels are the ones its passes placed.
    for (const auto& [P, Label] : Finds.Label) {
        EXPECT_EQ(Replay->FoundLabel({P.first, P.second}), Label);
    }
    EXPECT_EQ(Replay->FoundLabel(Replay->ptStart()), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PracticeOfScene,
                         testing::ValuesIn(ReplayScenes(40, GRIDPATH_CORPUS)),
                         [](const testing::TestParamInfo<TScene>& Info) {
                             return Info.param.Name;
                         });

// A small scene: the picture drawn by strokes, as the user draws it.
TScene Small(const TBenchPicture& Picture) {
    return {Picture.Name, [Picture](TRasterCanvas& Canvas, TPoint& Start, TPoint& End) {
                TPathSearch Aim(Canvas);
                DrawPicture(Picture, Canvas, Aim);
                Start = Aim.ptStart;
                End = Aim.ptEnd;
            }};
}

// Plays a round of practice as its window does: stepping forward asks, a settled pass is shown.
class TLearner {
public:
    explicit TLearner(TSearchReplay& Replay)
        : Replay(Replay)
        , Round(std::make_unique<TPractice>(Replay)) {}

    // One pass on: the question opens, or the step shows where none comes.
    void Forward() {
        if (!Round->AskNext()) {
            Move(Replay.Step() + 1);
        }
    }
    // Answers the open question, opening it first.
    void Answer(TPoint P) {
        if (Round->Asking() == TQuestion::None) {
            Forward();
        }
        Round->Answer(P);
        ShowIfDue();
    }
    void Show() {
        if (Round->Asking() == TQuestion::None) {
            Forward();
        }
        Round->Show();
        ShowIfDue();
    }
    // The right answer to the open question, opening it first; none at the last step.
    std::optional<TPoint> Right() {
        if (Round->Asking() == TQuestion::None) {
            Forward();
        }
        if (Round->Asking() == TQuestion::Taken) {
            return ComingTaken(Replay);
        }
        if (Round->Asking() == TQuestion::Link) {
            return LinkOf(Replay, *Round->TakenShown())->Point;
        }
        return std::nullopt;
    }
    // The point that found the coming pass's point, while its link is asked.
    TPoint Finder() const {
        const TPoint Taken = *Round->TakenShown();
        return Finds.Finder.at({Taken.X, Taken.Y});
    }
    // Moves the replay as a control other than the forward step does.
    void Move(long long Step) {
        Replay.Seek(Step);
        if (Replay.Step() > Read) {
            for (long long k = Read + 1; k <= std::min(Replay.Step(), Replay.Passes()); ++k) {
                // Reading the passes moved over, then back where the move went.
                Replay.Seek(k);
                Finds.Read(Replay);
            }
            Read = std::min(Step, Replay.Passes());
            Replay.Seek(Step);
        }
        Round->Followed();
    }
    void NewRound() {
        Move(0);
        Round = std::make_unique<TPractice>(Replay);
    }
    TPractice& Practice() { return *Round; }

private:
    void ShowIfDue() {
        if (Round->bDue()) {
            Move(Round->AskedPass());
        }
    }

    TSearchReplay& Replay;
    std::unique_ptr<TPractice> Round;
    TFinds Finds;
    long long Read = 0; // the last pass read into Finds
};

// What a learner does, step by step, up to the end of the round.
enum class TAct {
    RightToEnd,     // every question answered right, every step on, to the last step
    Right,          // the open question (opened if need be) answered right
    WrongTaken,     // a taken point answered to the point taken: not waiting
    NotNextLink,    // a taken point not next to it answered to the link question
    Show,           // the open question's answer shown
    Hint,           // the distances shown
    TiedLater,      // answered right up to a pass whose point is tied, then the later one
    FinderNotLink,  // answered right up to a link that is not the finder, then the finder
    JumpMiddle,     // the slider moved forward to the middle pass
    JumpForwardOne, // a step forward made elsewhere, as the comparison window makes one
    NewRound,       // a new search: back to step 0 with a new round
};

struct TExercise {
    std::string Name;
    TBenchPicture Picture;
    std::vector<TAct> Acts;
    // The score, from the passes the scene's search runs.
    std::function<TPracticeScore(long long)> Score;
};

void PrintTo(const TExercise& Exercise, std::ostream* Out) {
    *Out << Exercise.Name;
}

// Five passes down the diagonal to the end; with a wall in the way, a detour whose ties and
// links need the rules.
const TBenchPicture Diagonal{"Diagonal", {90, 90}, {210, 210}, {}};
const TBenchPicture Walled{"Walled", {90, 150}, {270, 150}, {{{180, 60}, {180, 270}}}};
const TBenchPicture Boxed{
    "Boxed",
    {90, 90},
    {360, 210},
    {{{330, 180}, {390, 180}, {390, 240}, {330, 240}, {330, 180}, {360, 180}}}};

class Exercises : public testing::TestWithParam<TExercise> {};

TEST_P(Exercises, GiveTheirScore) {
    const TExercise& Exercise = GetParam();
    const std::unique_ptr<TSearchReplay> Replay = ReplayOf(Small(Exercise.Picture));
    TLearner Learner(*Replay);
    for (const TAct Act : Exercise.Acts) {
        switch (Act) {
        case TAct::RightToEnd:
            while (Replay->Step() < Replay->LastStep()) {
                if (const std::optional<TPoint> P = Learner.Right()) {
                    Learner.Answer(*P);
                }
            }
            break;
        case TAct::Right:
            Learner.Answer(*Learner.Right());
            break;
        case TAct::WrongTaken: {
            Learner.Forward();
            const TPathNode& Node = Replay->ClosedList().front();
            const TJudgement Verdict = Learner.Practice().Answer({Node.X, Node.Y});
            EXPECT_EQ(Verdict.Kind, TReasonKind::NotWaiting);
            EXPECT_EQ(Learner.Practice().LastReason(),
                      PointText({Node.X, Node.Y}) + QStringLiteral(" is not waiting: it is taken"));
            break;
        }
        case TAct::NotNextLink: {
            const TPathNode& Node = Replay->ClosedList().front();
            const TJudgement Verdict = Learner.Practice().Answer({Node.X, Node.Y});
            EXPECT_EQ(Verdict.Kind, TReasonKind::NotNext) << Verdict.Reason.toStdString();
            break;
        }
        case TAct::Show:
            Learner.Show();
            break;
        case TAct::Hint:
            Learner.Practice().SetHint(true);
            break;
        case TAct::TiedLater: {
            bool bAsked = false;
            while (!bAsked && Replay->Step() < Replay->Passes()) {
                const TPoint Next = *Learner.Right();
                const auto& Open = Replay->OpenList();
                const auto Tied = std::find_if(Open.begin(), Open.end(), [&](TPoint P) {
                    return P != Next && Key(P, Replay->ptEnd()) == Key(Next, Replay->ptEnd());
                });
                if (Learner.Practice().Asking() == TQuestion::Taken && Tied != Open.end()) {
                    const TJudgement Verdict = Learner.Practice().Answer(*Tied);
                    EXPECT_EQ(Verdict.Kind, TReasonKind::TiedFoundLater);
                    EXPECT_EQ(Verdict.Reason,
                              QStringLiteral("%1 and %2 are equally near (%3): the one found first "
                                             "goes first")
                                  .arg(PointText(*Tied), PointText(Next))
                                  .arg(Key(Next, Replay->ptEnd())));
                    bAsked = true;
                } else {
                    Learner.Answer(Next);
                }
            }
            ASSERT_TRUE(bAsked) << "no tie in the scene";
            break;
        }
        case TAct::FinderNotLink: {
            bool bAsked = false;
            while (!bAsked && Replay->Step() < Replay->Passes()) {
                const TPoint Next = *Learner.Right();
                if (Learner.Practice().Asking() == TQuestion::Link && Learner.Finder() != Next) {
                    const TJudgement Verdict = Learner.Practice().Answer(Learner.Finder());
                    EXPECT_EQ(Verdict.Kind, TReasonKind::LaterLink);
                    EXPECT_TRUE(Verdict.Reason.endsWith(
                        PointText(Next) + QStringLiteral(" comes first in the order right, down, "
                                                         "up, left, then the diagonals clockwise "
                                                         "from down-right")));
                    bAsked = true;
                } else {
                    Learner.Answer(Next);
                }
            }
            ASSERT_TRUE(bAsked) << "every link is the finder";
            break;
        }
        case TAct::JumpMiddle:
            Learner.Move(Replay->Passes() / 2);
            break;
        case TAct::JumpForwardOne:
            Learner.Move(Replay->Step() + 1);
            break;
        case TAct::NewRound:
            Learner.NewRound();
            break;
        }
    }
    EXPECT_EQ(Replay->Step(), Replay->LastStep());
    EXPECT_EQ(Learner.Practice().Score(), Exercise.Score(Replay->Passes()));
    EXPECT_EQ(Learner.Practice().Asking(), TQuestion::None);
}

std::vector<TExercise> ExerciseTable() {
    using enum TAct;
    return {
        {"AllRight",
         Diagonal,
         {RightToEnd},
         [](long long N) { return TPracticeScore{N, N, N - 1, N - 1, 0, 0}; }},
        {"OneWrongThenRight",
         Diagonal,
         {Right, WrongTaken, RightToEnd},
         [](long long N) { return TPracticeScore{N, N - 1, N - 1, N - 1, 0, 0}; }},
        {"WrongLinkThenRight",
         Diagonal,
         {Right, Right, Right, Right, NotNextLink, RightToEnd},
         [](long long N) { return TPracticeScore{N, N, N - 1, N - 2, 0, 0}; }},
        {"ShowTakenAndLink",
         Diagonal,
         {Right, Show, Show, RightToEnd},
         [](long long N) { return TPracticeScore{N, N - 1, N - 1, N - 2, 0, 0}; }},
        {"HintFromTheSecondPass",
         Diagonal,
         {Right, Hint, RightToEnd},
         [](long long N) { return TPracticeScore{N, N, N - 1, N - 1, N - 1, 0}; }},
        {"Tie",
         Walled,
         {TiedLater, RightToEnd},
         [](long long N) { return TPracticeScore{N, N - 1, N - 1, N - 1, 0, 0}; }},
        {"LinkNotTheFinder",
         Walled,
         {FinderNotLink, RightToEnd},
         [](long long N) { return TPracticeScore{N, N, N - 1, N - 2, 0, 0}; }},
        {"JumpWithTheSlider",
         Walled,
         {Right, JumpMiddle, RightToEnd},
         [](long long N) {
             return TPracticeScore{N - N / 2 + 1, N - N / 2 + 1, N - N / 2, N - N / 2, 0,
                                   N / 2 - 1};
         }},
        {"JumpFromTheComparison",
         Diagonal,
         {Right, JumpForwardOne, RightToEnd},
         [](long long N) { return TPracticeScore{N - 1, N - 1, N - 2, N - 2, 0, 1}; }},
        {"LinkLeftOpenByTheJump",
         Diagonal,
         {Right, Right, JumpForwardOne, RightToEnd},
         [](long long N) { return TPracticeScore{N, N, N - 2, N - 2, 0, 0}; }},
        {"NewSearch",
         Diagonal,
         {Right, WrongTaken, Show, NewRound, RightToEnd},
         [](long long N) { return TPracticeScore{N, N, N - 1, N - 1, 0, 0}; }},
        {"GivesUp",
         Boxed,
         {RightToEnd},
         [](long long N) { return TPracticeScore{N, N, N - 1, N - 1, 0, 0}; }},
    };
}

INSTANTIATE_TEST_SUITE_P(Rounds, Exercises, testing::ValuesIn(ExerciseTable()),
                         [](const testing::TestParamInfo<TExercise>& Info) {
                             return Info.param.Name;
                         });

TEST(Practice, ScoreReadsAsTheWindowSaysIt) {
    EXPECT_EQ(ScoreText({9, 7, 8, 5, 1, 3}),
              QStringLiteral("Passes predicted at the first try: 7 of 9; links: 5 of 8; hints "
                             "used: 1; passes skipped: 3"));
}

} // namespace

int main(int argc, char** argv) {
    return RunWithGuiApplication(argc, argv);
}
