#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>

class QPainter;

// The marks a step window draws over its views for what a search did, each told apart by its
// shape as well as its colour. A mark is given in the painter's coordinates and drawn centred
// there at a size on screen: its own size at zoom 1 and above, shrinking with the zoom below but
// never under MarkFloor of it, so that at small zooms the marks stay apart from the picture's own.

// The marks' colours.
struct TMarkColours {
    static inline const QColor Taken{40, 90, 200};
    static inline const QColor Waiting{230, 120, 0};
    static inline const QColor Route{210, 0, 0};
    static inline const QColor Start{0, 150, 0};
    static inline const QColor End{255, 200, 0};
};

// The smallest share of its own size a mark is drawn at.
inline constexpr double MarkFloor = 0.6;
// The start's disc and the end's diamond at their own size: how far each reaches from its centre.
inline constexpr double StartMarkRadius = 11;
inline constexpr double EndMarkRadius = 13;

// A point taken: a filled square, within its grid cell on screen.
void DrawTakenMark(QPainter& Painter, QPointF At);
// A point waiting: a ring, within its grid cell on screen.
void DrawWaitingMark(QPainter& Painter, QPointF At);
// The route, from the end back to the start: a line 3 pixels wide on screen, or at small zooms
// half a grid step, so that the walls beside it stay in sight, but never under a pixel.
void DrawRouteMark(QPainter& Painter, const QPolygonF& Route);
// The start: a disc; the end: a diamond.
void DrawStartMark(QPainter& Painter, QPointF At);
void DrawEndMark(QPainter& Painter, QPointF At);
