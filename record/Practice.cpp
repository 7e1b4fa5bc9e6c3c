/*
 * Judges a learner's predictions of a search and keeps the tally of a round. The free functions
 * work out the right answer from the replay's lists as they stand before the coming pass, and word
 * the reason. TPractice runs the questions over them: AskNext opens one, Answer or Show settles
 * it, and then the pass is due until the window moves the replay and calls Followed. What happened
 * to each pass is kept as bits in Marks, from which Score counts.
 */
#include "Practice.h"

#include "FrontierSlot.h"
#include "GridSteps.h"
#include "NeighbourScan.h"
#include "SearchReplay.h"
#include "StepText.h"

#include <QStringList>
#include <algorithm>
#include <utility>

std::optional<TPoint> ComingTaken(const TSearchReplay& Replay) {
    // At the last step no pass is left to ask about, even if points still wait in OpenList.
    if (Replay.Step() >= Replay.Passes() || Replay.OpenList().empty()) {
        return std::nullopt;
    }
    return Replay.OpenList().back();
}

std::optional<TLink> LinkOf(const TSearchReplay& Replay, TPoint Taken) {
    // The scan the search itself links a pass with.
    const TNeighbourIndexes Closed = NeighbourIndexes(Replay.ClosedList(), Taken);
    // Indexes are -1 where ClosedList lacks the neighbour, and the first hit wins: with taken
    // neighbours in directions 1 and 3, the link is direction 1.
    for (std::size_t d = 0; d < Closed.size(); ++d) {
        if (Closed[d] >= 0) {
            return TLink{Neighbour(Taken, Steps[d]), static_cast<int>(d)};
        }
    }
    return std::nullopt;
}

QString DirectionOrderText() {
    QStringList Straight;
    // Directions 0 to 3 are the straight ones; the diagonals start at 4, whose name ends the
    // sentence.
    for (int d = 0; d < 4; ++d) {
        Straight << DirectionName(d);
    }
    return Straight.join(QStringLiteral(", ")) +
           QStringLiteral(", then the diagonals clockwise from ") + DirectionName(4);
}

namespace {

// The reason a right answer to the taken question gives, after Lead ("Right" or "Shown").
void SayNearest(const TSearchReplay& Replay, TJudgement& Verdict, const QString& Lead) {
    const TPoint End = Replay.ptEnd();
    Verdict.Reason = QStringLiteral("%1: %2 is the nearest waiting point, squared distance %3")
                         .arg(Lead, PointText(Verdict.Named))
                         .arg(Verdict.NamedKey);
    // The tied point named is the first found after the one taken.
    std::optional<TPoint> Tied;
    int TiedLabel = 0;
    // Keeps the lowest found label among the ties: of tied points labelled 8 and 5, the one
    // labelled 5 is named, in whatever order the list holds them.
    for (const TPoint P : Replay.OpenList()) {
        const int Label = Replay.FoundLabel(P);
        if (P != Verdict.Named && DistanceKey(P, End) == Verdict.NamedKey &&
            (!Tied || Label < TiedLabel)) {
            Tied = P;
            TiedLabel = Label;
        }
    }
    if (Tied) {
        Verdict.Reason +=
            QStringLiteral(", tied with %1 at %2; it was found first, so it goes first")
                .arg(PointText(*Tied))
                .arg(Verdict.NamedKey);
    }
}

// The reason a right link gives, after Lead.
void SayFirstLink(TJudgement& Verdict, TPoint Taken, const QString& Lead) {
    Verdict.Reason = QStringLiteral("%1: %2 is the first taken neighbour of %3 in the order %4 "
                                    "(it lies %5)")
                         .arg(Lead, PointText(Verdict.Named), PointText(Taken),
                              DirectionOrderText(), DirectionName(Verdict.Direction));
}

} // namespace

TJudgement JudgeTaken(const TSearchReplay& Replay, TPoint Answer) {
    TJudgement Verdict;
    Verdict.Answer = Answer;
    const std::optional<TPoint> Right = ComingTaken(Replay);
    if (!Right) {
        return Verdict; // no pass to ask about
    }
    const TPoint End = Replay.ptEnd();
    Verdict.Named = *Right;
    // Both keys are set before the cases part, so that a wrong verdict carries them too.
    Verdict.NamedKey = DistanceKey(*Right, End);
    Verdict.AnswerKey = DistanceKey(Answer, End);
    Verdict.State = GridPointState(Replay, Answer);
    if (Answer == *Right) {
        Verdict.bRight = true;
        SayNearest(Replay, Verdict, QStringLiteral("Right"));
    } else if (Verdict.State != TGridPointState::Waiting) {
        // Decided before the keys are compared, since a taken or blocked point may lie as near to
        // the end as the right one, or nearer.
        Verdict.Kind = TReasonKind::NotWaiting;
        Verdict.Reason = QStringLiteral("%1 is not waiting: it is %2")
                             .arg(PointText(Answer), GridPointStateText(Verdict.State));
    } else if (Verdict.AnswerKey == Verdict.NamedKey) {
        // Both points wait with equal keys, so only the order in which they were found separates
        // them.
        Verdict.Kind = TReasonKind::TiedFoundLater;
        Verdict.Reason = QStringLiteral("%1 and %2 are equally near (%3): the one found first goes "
                                        "first")
                             .arg(PointText(Answer), PointText(*Right))
                             .arg(Verdict.NamedKey);
    } else {
        Verdict.Kind = TReasonKind::NearerWaits;
        Verdict.Reason = QStringLiteral("%1 is waiting, but %2 is nearer to the end: %3 against %4")
                             .arg(PointText(Answer), PointText(*Right))
                             .arg(Verdict.NamedKey)
                             .arg(Verdict.AnswerKey);
    }
    return Verdict;
}

TJudgement JudgeLink(const TSearchReplay& Replay, TPoint Taken, TPoint Answer) {
    TJudgement Verdict;
    Verdict.Answer = Answer;
    // Replaces the default, Nearest, which belongs to the other question; the wrong answers below
    // set their own kind.
    Verdict.Kind = TReasonKind::FirstLink;
    const std::optional<TLink> Link = LinkOf(Replay, Taken);
    if (!Link) {
        return Verdict; // the first pass links to nothing
    }
    Verdict.Named = Link->Point;
    Verdict.Direction = Link->Direction;
    Verdict.State = GridPointState(Replay, Answer);
    // Only tells whether the answer lies one step away; whether it is taken is a separate test,
    // made first below.
    const bool bNext = std::any_of(Steps.begin(), Steps.end(),
                                   [&](TStep Step) { return Neighbour(Taken, Step) == Answer; });
    if (Answer == Link->Point) {
        Verdict.bRight = true;
        SayFirstLink(Verdict, Taken, QStringLiteral("Right"));
    } else if (Verdict.State != TGridPointState::Taken) {
        Verdict.Kind = TReasonKind::NotTaken;
        Verdict.Reason = QStringLiteral("%1 is not taken: it is %2")
                             .arg(PointText(Answer), GridPointStateText(Verdict.State));
    } else if (!bNext) {
        Verdict.Kind = TReasonKind::NotNext;
        Verdict.Reason =
            QStringLiteral("%1 is not next to %2").arg(PointText(Answer), PointText(Taken));
    } else {
        // What is left is a taken neighbour that is not the link, so an earlier direction must
        // have held a taken point.
        Verdict.Kind = TReasonKind::LaterLink;
        Verdict.Reason = QStringLiteral("%1 is taken and next to it, but %2 comes first in the "
                                        "order %3")
                             .arg(PointText(Answer), PointText(Link->Point), DirectionOrderText());
    }
    return Verdict;
}

QString ScoreText(const TPracticeScore& Score) {
    return QStringLiteral("Passes predicted at the first try: %1 of %2; links: %3 of %4; hints "
                          "used: %5; passes skipped: %6")
        .arg(Score.PassesFirstTry)
        .arg(Score.Passes)
        .arg(Score.LinksFirstTry)
        .arg(Score.Links)
        .arg(Score.Hints)
        .arg(Score.Skipped);
}

// Marks has one entry more than there are passes, so that a pass number indexes it directly and
// entry 0 stays unused. Seen starts at the replay's present step, so passes before it never count
// as skipped.
TPractice::TPractice(const TSearchReplay& Replay)
    : Replay(Replay)
    , Seen(Replay.Step())
    , Marks(static_cast<std::size_t>(Replay.Passes()) + 1, 0) {}

bool TPractice::AskNext() {
    if (Open != TQuestion::None || bPassDue) {
        return true; // the question stays until it is answered
    }
    if (!ComingTaken(Replay)) {
        return false;
    }
    Base = Replay.Step();
    Pass = Base + 1;
    Open = TQuestion::Taken;
    Taken.reset();
    Reason.clear();
    // A hint already on when the question opens counts for this pass; SetHint covers one turned on
    // later.
    if (bHints) {
        Marks[static_cast<std::size_t>(Pass)] |= mkHinted;
    }
    return true;
}

QString TPractice::QuestionText() const {
    switch (Open) {
    case TQuestion::Taken:
        return QStringLiteral("Pass %1: which waiting point is taken next?").arg(Pass);
    case TQuestion::Link:
        // Taken holds a point here: Settle opens the link question only after setting it.
        return QStringLiteral("Which taken point does %1 link to?").arg(PointText(*Taken));
    case TQuestion::None:
        break;
    }
    return {};
}

std::optional<TPoint> TPractice::TakenShown() const {
    // The test is needed because Taken keeps its point after the due pass has been shown, until
    // the next question or move clears it.
    return Open == TQuestion::Link || bPassDue ? Taken : std::nullopt;
}

// Only the first try can set a first-right bit, and later ones just settle. Wrong and then right
// on the taken question gives 2, then 2 + 8 = 10; right at once gives 2 + 4 + 8 = 14. bTaken is
// read before Settle runs, because Settle changes Open.
void TPractice::Record(bool bRight, bool bSettles) {
    std::uint8_t& Mark = Marks[static_cast<std::size_t>(Pass)];
    const bool bTaken = Open == TQuestion::Taken;
    const std::uint8_t Tried = bTaken ? mkTakenTried : mkLinkTried;
    if (!(Mark & Tried)) {
        Mark |= Tried;
        if (bRight) {
            Mark |= bTaken ? mkTakenFirstRight : mkLinkFirstRight;
        }
    }
    if (bSettles) {
        Mark |= bTaken ? mkTakenSettled : mkLinkSettled;
        Settle();
    }
}

void TPractice::Settle() {
    if (Open == TQuestion::Taken) {
        // The replay still stands before the pass, so this is the point the question was about.
        Taken = ComingTaken(Replay);
        // Every point but the start was found from a taken neighbour, which it links to.
        if (Pass > 1 && Taken && LinkOf(Replay, *Taken)) {
            Open = TQuestion::Link;
            return;
        }
    }
    // Reached after a link is settled, or after a taken point that has no link, as in the first
    // pass.
    Open = TQuestion::None;
    bPassDue = true;
}

TJudgement TPractice::Answer(TPoint P) {
    TJudgement Verdict;
    if (Open == TQuestion::Taken) {
        Verdict = JudgeTaken(Replay, P);
    } else if (Open == TQuestion::Link) {
        Verdict = JudgeLink(Replay, *Taken, P);
    } else {
        return Verdict;
    }
    Reason = Verdict.Reason;
    // A right answer also settles the question; a wrong one leaves it open for another try.
    Record(Verdict.bRight, Verdict.bRight);
    return Verdict;
}

TJudgement TPractice::Show() {
    TJudgement Verdict;
    if (Open == TQuestion::Taken) {
        // The right answer is judged as if the learner had given it, which fills in the verdict;
        // its reason is then worded again with "Shown". The verdict has bRight set, though the
        // tally does not count it as right.
        Verdict = JudgeTaken(Replay, *ComingTaken(Replay));
        SayNearest(Replay, Verdict, QStringLiteral("Shown"));
    } else if (Open == TQuestion::Link) {
        Verdict = JudgeLink(Replay, *Taken, LinkOf(Replay, *Taken)->Point);
        SayFirstLink(Verdict, *Taken, QStringLiteral("Shown"));
    } else {
        return Verdict;
    }
    Reason = Verdict.Reason;
    // Settles without a right try. If nothing was tried before, this uses up the first try, so the
    // question can no longer count as answered at the first try.
    Record(false, true);
    return Verdict;
}

void TPractice::Followed() {
    const long long Step = Replay.Step();
    // Only arriving exactly at the due pass counts as the round's own move; from a due pass 4, a
    // jump to 6 does not.
    const bool bOwn = bPassDue && Step == Pass;
    // A move from step 3 to step 6 looks at passes 4, 5 and 6 and marks those whose taken point is
    // not settled. A move backward runs no turn, and the bound keeps the index inside Marks.
    for (long long p = Seen + 1; p <= std::min(Step, Replay.Passes()); ++p) {
        std::uint8_t& Mark = Marks[static_cast<std::size_t>(p)];
        if (!(Mark & mkTakenSettled)) {
            Mark |= mkSkipped;
        }
    }
    const long long Was = std::exchange(Seen, Step);
    if (bOwn) {
        bPassDue = false; // the pass shows with the reason that settled it
    } else if (Step != Was) {
        // Any other change of step drops the question or the due pass, since both belong to the
        // step left behind. A call without a change of step leaves them alone.
        Open = TQuestion::None;
        bPassDue = false;
        Taken.reset();
        Reason.clear();
    }
}

void TPractice::SetHint(bool bOn) {
    bHints = bOn;
    if (bOn && Open == TQuestion::Taken) {
        // Turning the hint off again does not clear the bit: the distances were seen.
        Marks[static_cast<std::size_t>(Pass)] |= mkHinted;
    }
}

// Bits are never cleared, so a pass asked again still counts once and keeps the result of its
// first try.
TPracticeScore TPractice::Score() const {
    TPracticeScore Score;
    for (const std::uint8_t Mark : Marks) {
        Score.Passes += (Mark & mkTakenSettled) != 0;
        Score.PassesFirstTry += (Mark & mkTakenSettled) && (Mark & mkTakenFirstRight);
        Score.Links += (Mark & mkLinkSettled) != 0;
        Score.LinksFirstTry += (Mark & mkLinkSettled) && (Mark & mkLinkFirstRight);
        Score.Hints += (Mark & mkHinted) != 0;
        // A pass skipped at first and settled later, after going back, leaves this count and joins
        // Passes.
        Score.Skipped += (Mark & mkSkipped) && !(Mark & mkTakenSettled);
    }
    return Score;
}
