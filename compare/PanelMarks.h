#pragma once

#include "StepLegend.h"

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <vector>

class QPainter;

// The marks the comparison draws over its panels, in picture coordinates, each told apart by its
// shape as well as its colour, and its legend drawn by the same functions.

// The marks' colours, and the wash laid over the panels' pictures under them.
struct TPanelColours {
    static inline const QColor Wash{255, 255, 255, 170};
    static inline const QColor Taken{40, 90, 200};
    static inline const QColor Waiting{230, 120, 0};
    static inline const QColor Route{210, 0, 0};
    static inline const QColor Start{0, 150, 0};
    static inline const QColor End{255, 200, 0};
};

// A point taken: a filled square.
void DrawTakenMark(QPainter& Painter, QPointF At);
// A point waiting: a ring.
void DrawWaitingMark(QPainter& Painter, QPointF At);
// The route, from the end back to the start: a line Width pixels wide on screen.
void DrawRouteMark(QPainter& Painter, const QPolygonF& Route, qreal Width = 3);
// The start: a disc; the end: a diamond.
void DrawStartMark(QPainter& Painter, QPointF At);
void DrawEndMark(QPainter& Painter, QPointF At);

// The comparison's legend.
std::vector<TStepLegend::TEntry> CompareLegendEntries();
