/*
 * Marks what a search listed beyond the window's part of the picture: squares first, rings over
 * them, the route on top, all under one clip.
 */
#include "OutsideMarks.h"

#include "PointMarks.h"
#include "SearchReplay.h"

#include <QPainter>
#include <QPolygonF>
#include <QRegion>

void DrawListedOutside(QPainter& Painter, const TSearchReplay& Replay) {
    const QRect Window = Replay.WindowPart();
    const QRect Listed = Replay.ListedPart();
    if (Window.contains(Listed)) {
        return;
    }
    Painter.save();
    // Marks beside the window's edge would reach into it: cut off there.
    Painter.setClipRegion(QRegion(Listed).subtracted(QRegion(Window)), Qt::IntersectClip);
    const auto At = [&Replay](TPoint P) { return QPointF(Replay.PictureOf(P)); };
    for (const TPathNode& Taken : Replay.ClosedList()) {
        DrawTakenMark(Painter, At({Taken.X, Taken.Y}));
    }
    for (const TPoint P : Replay.OpenList()) {
        DrawWaitingMark(Painter, At(P));
    }
    // Discs inside the window are kept too: the clip hides them, and lines crossing the edge keep
    // their direction.
    QPolygonF Route;
    for (const TRouteDisc& Disc : Replay.Route()) {
        Route << At(Disc.Point);
    }
    if (!Route.isEmpty()) {
        DrawRouteMark(Painter, Route);
    }
    // Also undoes the pen that DrawRouteMark leaves set.
    Painter.restore();
}
