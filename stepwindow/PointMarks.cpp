#include "PointMarks.h"

#include "GridSteps.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace {

QPen Cosmetic(const QColor& Colour, qreal Width) {
    QPen Pen(Colour, Width);
    Pen.setCosmetic(true);
    return Pen;
}

// The painter's zoom: screen pixels per picture pixel.
qreal ZoomOf(const QPainter& Painter) {
    return Painter.worldTransform().m11();
}

// Draw, which draws a mark about (0, 0) at its own size, at At in Painter's coordinates, scaled
// on screen by Scale.
template <class TDraw> void OnScreen(QPainter& Painter, QPointF At, qreal Scale, TDraw Draw) {
    const QPointF Centre = Painter.worldTransform().map(At);
    Painter.save();
    Painter.resetTransform();
    Painter.translate(Centre);
    Painter.scale(Scale, Scale);
    Draw();
    Painter.restore();
}

// The scale of a mark on screen: its own size at zoom 1 and above, never under the floor below.
qreal MarkScale(const QPainter& Painter) {
    return std::clamp(ZoomOf(Painter), MarkFloor, 1.0);
}

// As MarkScale, for a mark Across pixels wide that repeats on every grid point: no wider on
// screen than its grid cell less a pixel on each side, so that neighbours and the walls between
// them stay apart.
qreal GridMarkScale(const QPainter& Painter, qreal Across) {
    const qreal Cell = GridPitch * ZoomOf(Painter) - 2;
    return std::max(0.0, std::min(MarkScale(Painter), Cell / Across));
}

} // namespace

void DrawTakenMark(QPainter& Painter, QPointF At) {
    OnScreen(Painter, At, GridMarkScale(Painter, 14),
             [&Painter] { Painter.fillRect(QRectF(-7, -7, 14, 14), TMarkColours::Taken); });
}

void DrawWaitingMark(QPainter& Painter, QPointF At) {
    OnScreen(Painter, At, GridMarkScale(Painter, 18), [&Painter] {
        Painter.setBrush(Qt::NoBrush);
        Painter.setPen(Cosmetic(TMarkColours::Waiting, 2));
        Painter.drawEllipse(QPointF(0, 0), 8, 8);
    });
}

void DrawRouteMark(QPainter& Painter, const QPolygonF& Route) {
    const qreal HalfStep = GridPitch * ZoomOf(Painter) / 2;
    Painter.setPen(Cosmetic(TMarkColours::Route, std::clamp(HalfStep, 1.0, 3.0)));
    Painter.drawPolyline(Route);
}

void DrawStartMark(QPainter& Painter, QPointF At) {
    OnScreen(Painter, At, MarkScale(Painter), [&Painter] {
        Painter.setPen(Cosmetic(Qt::black, 2));
        Painter.setBrush(TMarkColours::Start);
        Painter.drawEllipse(QPointF(0, 0), StartMarkRadius, StartMarkRadius);
    });
}

void DrawEndMark(QPainter& Painter, QPointF At) {
    OnScreen(Painter, At, MarkScale(Painter), [&Painter] {
        Painter.setPen(Cosmetic(Qt::black, 2));
        Painter.setBrush(TMarkColours::End);
        constexpr qreal R = EndMarkRadius;
        const QPointF Corners[] = {{0, -R}, {R, 0}, {0, R}, {-R, 0}};
        Painter.drawPolygon(Corners, 4);
    });
}
