#pragma once

#include "PathSearch.h"
#include "PointState.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TSearchReplay;

// Which question of the coming pass is open: the point it takes, or the taken point that one
// links to.
enum class TQuestion { None, Taken, Link };

// Why an answer is right or wrong, by the rule it meets or breaks.
enum class TReasonKind {
    Nearest,        // right: the nearest waiting point, the first found of any tied with it
    NearerWaits,    // waiting, but Named is nearer to the end
    TiedFoundLater, // as near as Named, which was found first
    NotWaiting,     // the answer's State is not waiting
    FirstLink,      // right: the first taken neighbour in the direction order
    LaterLink,      // taken and next to it, but Named comes first in the direction order
    NotNext,        // taken, but not next to the point taken
    NotTaken,       // the answer's State is not taken
};

// An answer judged: right or not, the rule, the points and keys the reason names, and the reason
// in words.
struct TJudgement {
    bool bRight = false;
    TReasonKind Kind = TReasonKind::Nearest;
    TPoint Answer;
    TPoint Named;               // the pass's taken point or link, or the tied point for Nearest
    std::int64_t AnswerKey = 0; // squared distances to the end, for the taken question
    std::int64_t NamedKey = 0;
    TGridPointState State = TGridPointState::Waiting; // the answer's state at the question's step
    int Direction = -1; // where Named lies from the taken point, for the link question
    QString Reason;
};

// The rules a learner applies, over a replay standing at the step before the pass asked about.

// The point the coming pass takes: OpenList's last, the nearest waiting point and, of several as
// near, the first found; none when no pass is to come.
std::optional<TPoint> ComingTaken(const TSearchReplay& Replay);
// The point Taken links to when taken now: its first neighbour in the search's direction order
// that ClosedList holds, and that direction; none when ClosedList holds no neighbour.
struct TLink {
    TPoint Point;
    int Direction = -1;
};
std::optional<TLink> LinkOf(const TSearchReplay& Replay, TPoint Taken);
// Answer to "which waiting point is taken next?", at a step before a pass; the reason names the
// right point when the answer is wrong.
TJudgement JudgeTaken(const TSearchReplay& Replay, TPoint Answer);
// Answer to "which taken point does Taken link to?", Taken being the coming pass's point.
TJudgement JudgeLink(const TSearchReplay& Replay, TPoint Taken, TPoint Answer);
// "right, down, up, left, then the diagonals clockwise from down-right", from the search's names.
QString DirectionOrderText();

// The tally of a round of practice.
struct TPracticeScore {
    long long Passes = 0;         // passes whose taken point was answered right or shown
    long long PassesFirstTry = 0; // of those, answered right at the first try
    long long Links = 0;          // links answered right or shown
    long long LinksFirstTry = 0;  // of those, answered right at the first try
    long long Hints = 0;          // passes asked while the distances were shown
    long long Skipped = 0;        // passes jumped over and never answered

    friend bool operator==(const TPracticeScore&, const TPracticeScore&) = default;
};
// "Passes predicted at the first try: 7 of 9; links: 5 of 8; hints used: 1; passes skipped: 3".
QString ScoreText(const TPracticeScore& Score);

// One round of practice over a replay: stepping forward one pass asks which point the pass takes
// and, for every pass but the first, which taken point it links to, before the pass is shown.
// The round only reads the replay; its window moves it, and tells the round of every move.
class TPractice {
public:
    // A new round over Replay, which must outlive it, at the step it stands at, with no question.
    explicit TPractice(const TSearchReplay& Replay);

    // Stepping forward one pass: opens the question of the pass after the replay's step and
    // returns true, or returns false where no pass comes next, and the step shows as it is.
    bool AskNext();
    TQuestion Asking() const { return Open; }
    // The pass asked about, or the one due to be shown; 0 when none.
    long long AskedPass() const { return Pass; }
    // The open question in words, or empty.
    QString QuestionText() const;
    // The coming pass's point once its question is settled, while its link is asked or due.
    std::optional<TPoint> TakenShown() const;
    // Judges Answer to the open question. A right answer to the first question opens the second,
    // or, for the first pass, makes the pass due; a right link makes it due. A wrong one changes
    // nothing but the pass's first try.
    TJudgement Answer(TPoint P);
    // The open question's answer given, with the right answer's reason, counted as missed.
    TJudgement Show();
    // Whether AskedPass() is settled and to be shown: its window moves the replay there.
    bool bDue() const { return bPassDue; }
    // The replay has moved, by whoever: a question whose step it left is closed, and the passes it
    // moved forward over that were never answered are skipped; the move to a due pass is not.
    void Followed();
    // Shows or hides the waiting points' squared distances; a pass asked while shown used a hint.
    void SetHint(bool bOn);
    bool bHint() const { return bHints; }
    // What the last answer or Show said, until the replay moves on or another question opens.
    const QString& LastReason() const { return Reason; }
    TPracticeScore Score() const;

private:
    // What the round knows of each pass, as bits.
    enum EMark : std::uint8_t {
        mkSkipped = 1,
        mkTakenTried = 2,
        mkTakenFirstRight = 4,
        mkTakenSettled = 8,
        mkLinkTried = 16,
        mkLinkFirstRight = 32,
        mkLinkSettled = 64,
        mkHinted = 128,
    };
    // Records an answer to the open question: its first try and whether it settles it.
    void Record(bool bRight, bool bSettles);
    // The open question settled: the link asked next, or the pass due.
    void Settle();

    const TSearchReplay& Replay;
    TQuestion Open = TQuestion::None;
    long long Pass = 0;
    long long Base = 0; // the step the question is asked at, one before Pass
    long long Seen = 0; // the replay's step when last followed
    bool bPassDue = false;
    bool bHints = false;
    std::optional<TPoint> Taken;
    QString Reason;
    std::vector<std::uint8_t> Marks; // by pass, 1..Passes()
};
