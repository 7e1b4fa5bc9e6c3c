#pragma once

#include "StepLegend.h"

#include <QPointF>
#include <QPolygonF>
#include <vector>

class QPainter;

// The marks the comparison draws over its panels, in picture coordinates, each told apart by its
// shape as well as its colour, and its legend drawn by the same functions.

// A point taken: a filled square.
void DrawTakenMark(QPainter& Painter, QPointF At);
// A point waiting: a ring.
void DrawWaitingMark(QPainter& Painter, QPointF At);
// The route, from the end back to the start: a thick line.
void DrawRouteMark(QPainter& Painter, const QPolygonF& Route);
// The start: a disc; the end: a diamond.
void DrawStartMark(QPainter& Painter, QPointF At);
void DrawEndMark(QPainter& Painter, QPointF At);

// The comparison's legend.
std::vector<TStepLegend::TEntry> CompareLegendEntries();
