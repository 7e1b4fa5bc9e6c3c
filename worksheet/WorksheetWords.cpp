/*
 * Builds the English wording of the worksheet and its answer key as plain strings, and keeps no
 * state, so the functions can be called in any order. The sentences, headings and cells are put
 * together here, while points, pass counts, directions and stop reasons get their wording from
 * helpers such as PointText and StopText.
 */
#include "WorksheetWords.h"

#include "StepText.h"
#include "WorksheetFacts.h"

#include <QStringList>

QString SheetTitle(long long Passes) {
    return QStringLiteral("Worksheet: the first %1 of the search").arg(PassesText(Passes));
}

QString KeyTitle(long long Passes) {
    return QStringLiteral("Answer key: the first %1 of the search").arg(PassesText(Passes));
}

QString MarkersText(TPoint Start, TPoint End, bool bEndShown) {
    return QStringLiteral("Start %1, ringed in green; end %2, %3.")
        .arg(PointText(Start), PointText(End),
             bEndShown ? QStringLiteral("ringed in blue")
                       : QStringLiteral("beyond the part shown"));
}

QString EdgesText() {
    // The 30 is fixed in the text, so a change of grid spacing must be made here too.
    return QStringLiteral("Grid points lie 30 pixels apart; the numbers along the edges are their "
                          "X (top and bottom) and Y (left and right).");
}

QString RulesText() {
    QStringList Order;
    // Direction indexes 0 to 7 give the order printed at %1; the rest of the rules is fixed prose
    // that must be kept in step with the search by hand.
    for (int d = 0; d < 8; ++d) {
        Order << DirectionName(d);
    }
    return QStringLiteral(
               "Each pass takes the last point of OpenList and links it to the first of its "
               "neighbours that is taken already, in this order: %1. Then it tests the neighbours "
               "in the same order. A neighbour is blocked where its pixel is pure black; one that "
               "is neither blocked, waiting nor taken is new: it gets the next number on its disc "
               "and is placed in OpenList after the last point that lies farther from the end (at "
               "index 0 if none does). The search stops when it takes the end.")
        .arg(Order.join(QStringLiteral(", ")));
}

QString KeyPictureText(long long Passes, TSearchStop Stop) {
    const QString Text = QStringLiteral("The picture after pass %1").arg(Passes);
    // A search still running has no reason to give, so for 12 passes the text ends at "The picture
    // after pass 12."
    if (Stop == TSearchStop::Running) {
        return Text + QLatin1Char('.');
    }
    return Text + QStringLiteral(", where the search stopped: %1.").arg(StopText(Stop));
}

QString StartLabel() {
    return QStringLiteral("start");
}

QString EndLabel() {
    return QStringLiteral("end");
}

QStringList TableHeadings() {
    return {QStringLiteral("Pass"), QStringLiteral("Point taken"), QStringLiteral("Links to"),
            QStringLiteral("New points, each with the number on its disc and the OpenList index it "
                           "was placed at")};
}

QString LinkText(const std::optional<TPoint>& LinksTo) {
    // An empty LinksTo marks the start, which has no point before it.
    return LinksTo ? PointText(*LinksTo) : QStringLiteral("none: the start");
}

QString NewPointText(const TNewPoint& Point) {
    // Each arg call fills the lowest marker left, so the order of the calls matters: point (120,
    // 90), Number 5 and PlacedAt 0 give "(120, 90): disc 5, index 0".
    return QStringLiteral("%1: disc %2, index %3")
        .arg(PointText(Point.Point))
        .arg(Point.Number)
        .arg(Point.PlacedAt);
}

QString NoNewPointText(bool bTookEnd) {
    return bTookEnd ? QStringLiteral("none: it took the end and tests no neighbour")
                    : QStringLiteral("none");
}

QString AnswersOverSheetReason() {
    return QStringLiteral("it is the worksheet's own file, which must hold no answers");
}
