/*
 * Turns the state of a replay into plain text for the windows that show it. StepExplanation picks
 * one of three forms, for step 0, for the route or for a pass, and builds its lines from the
 * smaller functions here. Nothing is stored: each text is worked out from the replay's current
 * step, so it has to be asked for again after a move. While practising, the same functions are
 * called in ways that leave out OpenList indexes.
 */
#include "StepText.h"

#include "PointState.h"
#include "SearchReplay.h"
#include "SystemColors.h"

#include <QStringList>
#include <array>
#include <cstdint>

QString StopText(TSearchStop Stop) {
    switch (Stop) {
    case TSearchStop::EndReached:
        return QStringLiteral("the end reached");
    case TSearchStop::NothingWaiting:
        return QStringLiteral("nothing left waiting");
    case TSearchStop::TooManyWaiting:
        return QStringLiteral("%1 or more waiting").arg(TPathSearch::GiveUpWaiting);
    case TSearchStop::Running:
        break;
    }
    return QStringLiteral("still running");
}

QString ColourText(TColor Color) {
    // The unsigned cast makes a value with its top bit set print as eight digits instead of a
    // negative number. 0xFFFF becomes $0000ffff, and toUpper below makes it $0000FFFF.
    const QString Hex =
        QStringLiteral("$%1").arg(static_cast<std::uint32_t>(Color), 8, 16, QLatin1Char('0'));
    switch (KindOf(Color)) {
    case TColorKind::Plain:
        return Hex.toUpper() + QStringLiteral(", a plain colour");
    case TColorKind::System:
        return Hex.toUpper() + QStringLiteral(", system colour %1").arg(SystemIndex(Color));
    case TColorKind::Black:
        break;
    }
    return Hex.toUpper() + QStringLiteral(", black");
}

QString VerdictText(const TNeighbourTest& Test, std::optional<int> OpenIndexAtEnd) {
    // Black settles the verdict whatever the lists say, so it is tested first and no index is read
    // for it.
    if (Test.Pixel == clBlack) {
        return QStringLiteral("blocked (pure black pixel)");
    }
    QString Text;
    // Only a prefix: a point that reads as invalid counts as free, so its place in the lists still
    // has to be told.
    if (Test.Pixel == clInvalid) {
        Text = QStringLiteral("reads as the invalid colour (under a control or outside the "
                              "window), so free; ");
    }
    if (Test.OpenIndex >= 0) {
        return Text + QStringLiteral("already waiting") +
               (OpenIndexAtEnd ? QStringLiteral(", at index %1 of OpenList").arg(*OpenIndexAtEnd)
                               : QString());
    }
    if (Test.ClosedIndex >= 0) {
        return Text +
               QStringLiteral("already taken, at index %1 of ClosedList").arg(Test.ClosedIndex);
    }
    if (!OpenIndexAtEnd) {
        return Text + QStringLiteral("new");
    }
    Text += QStringLiteral("new, at index %1 of OpenList").arg(*OpenIndexAtEnd);
    // A point placed at index 5 that stands at 3 when the pass ends reads "new, at index 3 of
    // OpenList (placed at 5)".
    if (*OpenIndexAtEnd != Test.PlacedAt) {
        Text += QStringLiteral(" (placed at %1)").arg(Test.PlacedAt);
    }
    return Text;
}

QString DirectionName(int d) {
    // The position in this table is the direction number, so the order has to match the order in
    // which the search tests neighbours. A number outside 0 to 7 gives an empty string.
    static const std::array<const char*, 8> Names{"right",      "down",      "up",      "left",
                                                  "down-right", "down-left", "up-left", "up-right"};
    return d >= 0 && d < static_cast<int>(Names.size()) ? QString::fromLatin1(Names[d]) : QString();
}

QString PointText(TPoint P) {
    return QStringLiteral("(%1, %2)").arg(P.X).arg(P.Y);
}

QString CountText(long long Count, const QString& One, const QString& Many) {
    return QStringLiteral("%1 %2").arg(Count).arg(Count == 1 ? One : Many);
}

QString PassesText(long long Passes) {
    return CountText(Passes, QStringLiteral("pass"), QStringLiteral("passes"));
}

QString PointerText(const TSearchReplay& Replay, TPoint P) {
    const QString Text = PointText(P) + QStringLiteral(": ");
    // The state decides which list is searched for the index; blocked and not yet found points are
    // in neither case and get the plain state words.
    const TGridPointState State = GridPointState(Replay, P);
    switch (State) {
    case TGridPointState::Taken:
        return Text + QStringLiteral("taken, at index %1 of ClosedList")
                          .arg(TPathSearch::iIndexOfPoint(Replay.ClosedList(), P));
    case TGridPointState::Waiting:
        return Text + QStringLiteral("waiting, at index %1 of OpenList")
                          .arg(TPathSearch::iIndexOfPoint(Replay.OpenList(), P));
    case TGridPointState::Blocked:
    case TGridPointState::NotFoundYet:
        break;
    }
    return Text + GridPointStateText(State);
}

QString NothingReplayedText(bool bOpenedMarks, const QString& Key) {
    // The instruction is built once with the key in it, then set into whichever sentence applies.
    const QString Press = QStringLiteral("press Search in the main window, then %1").arg(Key);
    if (!bOpenedMarks) {
        return QStringLiteral("Nothing has been searched yet: %1.").arg(Press);
    }
    return QStringLiteral("Nothing has been searched yet: the opened picture's marks come from a "
                          "search made before it was saved or copied, which cannot be replayed. "
                          "To replay a search on it, %1.")
        .arg(Press);
}

QString PointStateText(const TSearchReplay& Replay, TPoint P) {
    return PointText(P) + QStringLiteral(": ") + GridPointStateText(GridPointState(Replay, P));
}

QString StepExplanation(const TSearchReplay& Replay, TTelling Telling) {
    const bool bWhole = Telling == TTelling::Whole;
    QStringList Lines;
    const long long Step = Replay.Step();
    const long long Passes = Replay.Passes();
    if (Step == 0) {
        Lines << QStringLiteral("Step 0 of %1: the picture as it stood when Search was pressed.")
                     .arg(Replay.LastStep());
        // The first pass takes the start, so while practising only the end is named.
        Lines << (bWhole ? QStringLiteral("Start %1, end %2.")
                               .arg(PointText(Replay.ptStart()), PointText(Replay.ptEnd()))
                         : QStringLiteral("End %1.").arg(PointText(Replay.ptEnd())));
        return Lines.join(QLatin1Char('\n'));
    }
    // Tested before the pass form, since no pass belongs to this step. With 12 passes it is step
    // 13 and reads "Step 13 of 13: the route, after 12 passes". A click with no passes has the
    // route at step 1.
    if (Step == Replay.LastStep()) {
        Lines << QStringLiteral("Step %1 of %1: the route, after %2; the search stopped with %3.")
                     .arg(Step)
                     .arg(PassesText(Passes), StopText(Replay.Stop()));
        if (Replay.Route().empty()) {
            Lines << QStringLiteral("No route disc: the search took no point past the start.");
        }
        // The disc number counts in drawing order from 1; the label is the separate number
        // reported with the disc.
        for (std::size_t i = 0; i < Replay.Route().size(); ++i) {
            const TRouteDisc& Disc = Replay.Route()[i];
            Lines << QStringLiteral("Disc %1 at %2, labelled %3")
                         .arg(i + 1)
                         .arg(PointText(Disc.Point))
                         .arg(Disc.Label);
        }
        return Lines.join(QLatin1Char('\n'));
    }
    // The first number is used twice: step 5 of a click with 12 passes reads "Step 5 of 13: pass 5
    // of 12".
    Lines << QStringLiteral("Step %1 of %2: pass %1 of %3")
                 .arg(Step)
                 .arg(Replay.LastStep())
                 .arg(Passes);
    if (Step == Passes) {
        Lines << QStringLiteral("The search stopped: %1.").arg(StopText(Replay.Stop()));
    }
    const TPassFacts& Pass = Replay.Pass();
    Lines << QStringLiteral("Brush: %1").arg(ColourText(Pass.Brush));
    const auto& Closed = Replay.ClosedList();
    // Without a taken node there is nothing more to tell, and both size() - 1 and back() below
    // need at least one.
    if (Closed.empty()) {
        return Lines.join(QLatin1Char('\n'));
    }
    // The lists stand as they were after this pass, so the node it took is the last one in
    // ClosedList.
    const std::size_t Taken = Closed.size() - 1;
    const TPathNode& Node = Closed.back();
    // Parent is an index into ClosedList, and a negative one marks the start, so it must be tested
    // before it is used to look up a node.
    if (Node.Parent < 0) {
        Lines << QStringLiteral("Took %1, ClosedList index %2, the start: it links back to none.")
                     .arg(PointText({Node.X, Node.Y}))
                     .arg(Taken);
    } else {
        const TPathNode& Parent = Closed[static_cast<std::size_t>(Node.Parent)];
        Lines << QStringLiteral("Took %1, ClosedList index %2, linked back to index %3 at %4.")
                     .arg(PointText({Node.X, Node.Y}))
                     .arg(Taken)
                     .arg(Node.Parent)
                     .arg(PointText({Parent.X, Parent.Y}));
    }
    if (Pass.Neighbours.empty()) {
        Lines << QStringLiteral("That is the end: no neighbour is tested.");
    }
    // Neighbours are recorded in direction order, so the position d also gives the direction's
    // name.
    for (std::size_t d = 0; d < Pass.Neighbours.size(); ++d) {
        const TNeighbourTest& Test = Pass.Neighbours[d];
        if (bWhole) {
            // The index is looked up in the list as it stands after the pass, because later
            // neighbours may have moved the point. For a blocked or already taken point
            // VerdictText returns without using it.
            Lines << QStringLiteral("%1 %2: %3")
                         .arg(DirectionName(static_cast<int>(d)), PointText(Test.Point),
                              VerdictText(
                                  Test, TPathSearch::iIndexOfPoint(Replay.OpenList(), Test.Point)));
        } else {
            // Leaves out the neighbour's coordinates as well as its OpenList index; an index into
            // ClosedList is still told, as that point has been taken already.
            Lines << QStringLiteral("%1: %2").arg(DirectionName(static_cast<int>(d)),
                                                  VerdictText(Test, std::nullopt));
        }
    }
    return Lines.join(QLatin1Char('\n'));
}
