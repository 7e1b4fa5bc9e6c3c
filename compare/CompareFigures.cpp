/*
 * Puts a comparison of four searches into English text: totals, routes, the verdict on one point
 * and the rules the searches share. The public functions that take a TComparison only read it, and
 * those that return several lines join them with newlines and leave none at the end. The three
 * counting searches may not have run, so their state and the grid's contents are asked for only
 * after bRan is tested; the greedy search is described without that test. Route lines go through
 * RouteText, which measures each route against the same shortest length.
 */
#include "CompareFigures.h"

#include "PointState.h"
#include "Route.h"
#include "StepText.h"

#include <QStringList>

namespace {

QString StepsText(long long Steps) {
    return CountText(Steps, QStringLiteral("step"), QStringLiteral("steps"));
}

// What a route line says when the end was not reached.
const QString NoRoute = QStringLiteral("none, the end was not reached");

// A route's steps and length, and the length against the shortest; NotReached when there is none.
QString RouteText(const QString& Name, const std::vector<TPoint>& Route,
                  const std::optional<TStepLength>& Shortest, const QString& NotReached = NoRoute) {
    // An empty route leaves here, before RouteLength has to measure it.
    if (Route.empty()) {
        return QStringLiteral("%1: %2.").arg(Name, NotReached);
    }
    const TStepLength Length = RouteLength(Route);
    QString Against;
    // Tested first, because the branches below dereference Shortest.
    if (!Shortest) {
        Against = QStringLiteral("no shortest route within the box");
    } else if (Length == *Shortest) {
        Against = QStringLiteral("the shortest");
    } else {
        // The test above compares the lengths themselves and not their texts, so a difference too
        // small for two decimals would land here and read as 0.00 longer.
        Against = QStringLiteral("%1 longer than the shortest, %2")
                      .arg(LengthText(Length - *Shortest), LengthText(*Shortest));
    }
    // One arg call with four strings fills the markers in a single pass, so a percent sign within
    // Name or Against is not taken for a marker, as it could be with chained calls.
    return QStringLiteral("%1: %2, length %3 (%4).")
        .arg(Name, StepsText(Length.Steps()), LengthText(Length), Against);
}

QString CostText(const TCountingSearch& Search, TStepLength Cost) {
    if (Search.Kind() == TCountingKind::BreadthFirst) {
        return StepsText(Cost.Steps());
    }
    return QStringLiteral("length %1").arg(LengthText(Cost));
}

} // namespace

QString GreedyTitle() {
    return QStringLiteral("This program's search (greedy best-first)");
}

QString CountingTitle(TCountingKind Kind) {
    switch (Kind) {
    case TCountingKind::BreadthFirst:
        return QStringLiteral("Breadth-first search");
    case TCountingKind::Dijkstra:
        return QStringLiteral("Dijkstra's algorithm");
    case TCountingKind::AStar:
        return QStringLiteral("A*");
    }
    // Reached only by a value that is none of the enumerators. With no default label above, the
    // compiler can warn when a new kind lacks a title.
    return {};
}

QString LengthText(TStepLength Length) {
    // Fixed notation with two decimals and a point in every locale: 5.8284 gives 5.83 and 4 gives
    // 4.00. The rounding is for display only.
    return QString::number(Length.Value(), 'f', 2);
}

QString GreedyFigures(const TComparison& Comparison) {
    const TSearchReplay& Replay = Comparison.Greedy();
    QStringList Lines;
    Lines << QStringLiteral("At this step: %1 (points taken), %2 waiting.")
                 .arg(PassesText(static_cast<long long>(Replay.ClosedList().size())))
                 .arg(Replay.OpenList().size());
    // The counts at the end come from the comparison, since the replay's own lists are the ones
    // reported for the current step above.
    Lines << QStringLiteral("At its end: %1, %2 waiting; stopped: %3.")
                 .arg(PassesText(static_cast<long long>(Comparison.GreedyClosed().size())))
                 .arg(Comparison.GreedyWaitingAtEnd())
                 .arg(StopText(Replay.Stop()));
    // Its red discs are drawn all the same, back from the last point it took.
    Lines << RouteText(QStringLiteral("Route along its links"), Comparison.GreedyRoute(),
                       Comparison.Shortest(),
                       QStringLiteral("none to the end, which was not reached; the red discs are "
                                      "the route back from the last point taken"));
    Lines << RouteText(QStringLiteral("Route along who found whom"), Comparison.FoundByRoute(),
                       Comparison.Shortest());
    const auto& Own = Comparison.BlockedByOwnMarks();
    // The line is left out when there are no such points, so the text has four lines or five.
    if (!Own.empty()) {
        QStringList Points;
        for (const TPoint P : Own) {
            Points << PointText(P);
        }
        Lines << QStringLiteral("Blocked by its own labels, free for the other three: %1.")
                     .arg(Points.join(QStringLiteral(", ")));
    }
    return Lines.join(QLatin1Char('\n'));
}

QString CountingFigures(const TComparison& Comparison, TCountingKind Kind) {
    // Must come before Counting is called below: a search that did not run has no figures, and
    // this one sentence replaces all the lines.
    if (!Comparison.bRan()) {
        return QStringLiteral("Not run: its box holds %1 grid points, more than the %2 it may.")
            .arg(Comparison.BoxPoints())
            .arg(TComparison::MostBoxPoints);
    }
    const TCountingSearch& Search = Comparison.Counting(Kind);
    const long long Step = Comparison.Step();
    QStringList Lines;
    Lines << QStringLiteral("At this step: %1 (points taken), %2 waiting.")
                 .arg(PassesText(static_cast<long long>(Search.TakenAfter(Step))))
                 .arg(Search.WaitingAfter(Step));
    // The end is read through the same query as the current step, asked at the search's last pass,
    // so both lines agree once Step equals Passes.
    Lines << QStringLiteral("At its end: %1, %2 waiting; stopped: %3.")
                 .arg(PassesText(Search.Passes()))
                 .arg(Search.WaitingAfter(Search.Passes()))
                 .arg(StopText(Search.Stop()));
    Lines << RouteText(QStringLiteral("Route"), Search.Route(), Comparison.Shortest());
    return Lines.join(QLatin1Char('\n'));
}

QString PointVerdicts(const TComparison& Comparison, TPoint P) {
    QStringList Lines;
    Lines << QStringLiteral("Point %1 at step %2:").arg(PointText(P)).arg(Comparison.Step());
    const TSearchReplay& Replay = Comparison.Greedy();
    const TGridPointState State = GridPointState(Replay, P);
    QString Greedy = GridPointStateText(State);
    if (State == TGridPointState::Taken) {
        long long Steps = 0;
        // Follows Parent from the point's place in the closed list and counts the links until
        // index 0, the start. A point at index 7 with parent 3, whose parent is 0, gives two
        // steps; the start itself gives none. The loop ends only if the parents lead to 0 or to a
        // negative index.
        for (int i = TPathSearch::iIndexOfPoint(Replay.ClosedList(), P); i > 0;
             i = Replay.ClosedList()[static_cast<std::size_t>(i)].Parent) {
            ++Steps;
        }
        Greedy += QStringLiteral(", %1 along its links back to the start").arg(StepsText(Steps));
    } else if (State == TGridPointState::Waiting) {
        Greedy += QStringLiteral("; it is linked back when taken");
    }
    Lines << QStringLiteral("%1: %2.").arg(GreedyTitle(), Greedy);
    const TBlockedGrid& Grid = Comparison.Grid();
    for (const TCountingKind Kind : TComparison::Kinds) {
        QString Verdict;
        if (!Comparison.bRan()) {
            Verdict = QStringLiteral("not run");
        } else if (!Grid.bHolds(P)) {
            // Has to precede IndexOf below, which is asked only about points the grid holds.
            Verdict = QStringLiteral("outside the box it searches");
        } else {
            const TCountingSearch& Search = Comparison.Counting(Kind);
            const std::size_t Index = Grid.IndexOf(P);
            const long long Step = Comparison.Step();
            // State and cost are both asked for the same index and step, so the cost shown belongs
            // to the state named beside it.
            switch (Search.StateAfter(Index, Step)) {
            case TPointState::Taken:
                Verdict = GridPointStateText(TGridPointState::Taken) +
                          QStringLiteral(", cost %1")
                              .arg(CostText(Search, Search.CostAfter(Index, Step)));
                break;
            case TPointState::Waiting:
                Verdict = GridPointStateText(TGridPointState::Waiting) +
                          QStringLiteral(", cost so far %1")
                              .arg(CostText(Search, Search.CostAfter(Index, Step)));
                break;
            // The grid is consulted only for points not found. A black start, which the searches
            // never test, therefore reads as taken once it is taken, and not as blocked.
            case TPointState::NotFound:
                // They read the picture as it stood when "Search" was pressed, which the grid is.
                Verdict = GridPointStateText(Grid.bBlocked(Index) ? TGridPointState::Blocked
                                                                  : TGridPointState::NotFoundYet);
                break;
            }
        }
        Lines << QStringLiteral("%1: %2.").arg(CountingTitle(Kind), Verdict);
    }
    return Lines.join(QLatin1Char('\n'));
}

QString SharedRules(const TComparison& Comparison) {
    const TBlockedGrid& Grid = Comparison.Grid();
    // The corners and the count come from the grid only if the searches ran; otherwise BoxPoints
    // supplies the number. The two-string arg uses up the first two markers, leaving the third for
    // the count.
    const QString Box =
        Comparison.bRan()
            ? QStringLiteral("here from %1 to %2, %3 points")
                  .arg(PointText(Grid.TopLeft()), PointText(Grid.BottomRight()))
                  .arg(Grid.Count())
            : QStringLiteral("here %1 points, more than the %2 they may search, so they did "
                             "not run")
                  .arg(Comparison.BoxPoints())
                  .arg(TComparison::MostBoxPoints);
    // Only the box is filled in; the rest is fixed prose that no code here checks against the
    // searches. A change to the order of directions, the blocking test, the tie rule, the step
    // costs or the box has to be repeated in this text by hand. The box text goes into the single
    // marker near the end.
    return QStringLiteral(
               "Four searches from the same start to the same end, all at the same step: after "
               "k passes each shows its state after k passes, and one that has stopped stays at "
               "its end. Breadth-first search, Dijkstra's algorithm and A* share this program's "
               "rules: the same eight directions in the same order (right, down, up, left, then "
               "the diagonals clockwise from down-right); a point is blocked exactly when its "
               "pixel is pure black, with points under the controls and outside the window free; "
               "the start is never tested; of equal keys the point found first goes first. They "
               "read the picture as it stood when \"Search\" was pressed; this program's search "
               "reads it as its own marks change it, and its marks block the searches after it. "
               "Breadth-first counts every step as 1; Dijkstra and A* count straight steps 1 and "
               "diagonal steps the square root of 2, compared exactly; A* adds the octile "
               "distance to the end. Since points outside the window are free, the three are "
               "confined to the grid points of the box that holds the drawing field as it was "
               "when \"Search\" was pressed and every point this program's search listed, grown "
               "by one grid step: %1. Squares are points taken, rings points waiting, the line "
               "the route from the end back to the start.")
        .arg(Box);
}
