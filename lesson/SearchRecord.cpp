/*
 * Turns a replayed search into a JSON document. SearchRecordJson moves the replay through its
 * passes in order and, at each, PassJson and NeighbourJson read what the replay holds at that
 * moment; they never seek themselves, so the replay must already stand at the pass being written.
 * The final lists and the route are read after a last seek to the end.
 */
#include "SearchRecord.h"

#include "PointState.h"
#include "SearchReplay.h"
#include "StepText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A point as [x, y].
QJsonArray PointJson(TPoint P) {
    return {P.X, P.Y};
}

QJsonObject NeighbourJson(const TSearchReplay& Replay, int Direction, const TNeighbourTest& Test) {
    // Looked up in the open list as it stands at the current step, so the verdict's wording fits
    // this pass and not the end of the search.
    const int WaitsAt = TPathSearch::iIndexOfPoint(Replay.OpenList(), Test.Point);
    QJsonObject Neighbour{
        {QStringLiteral("direction"), DirectionName(Direction)},
        {QStringLiteral("point"), PointJson(Test.Point)},
        {QStringLiteral("pixel"), ColourText(Test.Pixel)},
        {QStringLiteral("state"), GridPointStateText(GridPointState(Replay, Test.Point))},
        {QStringLiteral("verdict"), VerdictText(Test, WaitsAt)},
    };
    // A negative PlacedAt means no place was given; the key is still written, with null, so every
    // neighbour has the same keys.
    Neighbour.insert(QStringLiteral("placedAt"),
                     Test.PlacedAt >= 0 ? QJsonValue(Test.PlacedAt) : QJsonValue());
    return Neighbour;
}

QJsonObject PassJson(const TSearchReplay& Replay) {
    const auto& Closed = Replay.ClosedList();
    // The pass's point is the newest in the closed list, hence its index is the size less one. The
    // list must not be empty, so the replay has to stand at a pass.
    const TPathNode& Node = Closed.back();
    QJsonArray Neighbours;
    const auto& Tests = Replay.Pass().Neighbours;
    // A test's place in the array is its direction's number, which DirectionName turns into words.
    for (std::size_t d = 0; d < Tests.size(); ++d) {
        Neighbours.append(NeighbourJson(Replay, static_cast<int>(d), Tests[d]));
    }
    return {
        {QStringLiteral("pass"), Replay.Step()},
        {QStringLiteral("taken"), PointJson({Node.X, Node.Y})},
        {QStringLiteral("index"), static_cast<int>(Closed.size() - 1)},
        {QStringLiteral("parent"), Node.Parent},
        {QStringLiteral("brush"), ColourText(Replay.Pass().Brush)},
        {QStringLiteral("neighbours"), Neighbours},
    };
}

} // namespace

QJsonDocument SearchRecordJson(TSearchReplay& Replay) {
    QJsonArray Passes;
    // Starts at 1, since step 0 comes before the first pass and has no taken point to write.
    for (long long Step = 1; Step <= Replay.Passes(); ++Step) {
        Replay.Seek(Step);
        Passes.append(PassJson(Replay));
    }
    // Needed even after the loop: the last step is the route's, beyond the last pass, and a search
    // without passes would otherwise not have been moved at all.
    Replay.Seek(Replay.LastStep());
    QJsonArray Open;
    for (const TPoint P : Replay.OpenList()) {
        Open.append(PointJson(P));
    }
    QJsonArray Closed;
    for (const TPathNode& Node : Replay.ClosedList()) {
        Closed.append(QJsonObject{{QStringLiteral("point"), PointJson({Node.X, Node.Y})},
                                  {QStringLiteral("parent"), Node.Parent}});
    }
    QJsonArray Route;
    for (const TRouteDisc& Disc : Replay.Route()) {
        Route.append(QJsonObject{{QStringLiteral("point"), PointJson(Disc.Point)},
                                 {QStringLiteral("label"), Disc.Label}});
    }
    return QJsonDocument(QJsonObject{
        {QStringLiteral("format"), QStringLiteral("gridpath search record")},
        {QStringLiteral("version"), SearchRecordVersion},
        {QStringLiteral("start"), PointJson(Replay.ptStart())},
        {QStringLiteral("end"), PointJson(Replay.ptEnd())},
        {QStringLiteral("passes"), Passes},
        {QStringLiteral("stop"), StopText(Replay.Stop())},
        {QStringLiteral("openList"), Open},
        {QStringLiteral("closedList"), Closed},
        {QStringLiteral("route"), Route},
    });
}
