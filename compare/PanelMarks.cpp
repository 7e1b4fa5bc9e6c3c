/*
 * Paints each mark with QPainter around the point it is given, and builds the legend by running
 * the same functions on small white images, so a changed shape or colour shows in both. The
 * functions leave their pen and brush set on the caller's painter.
 */
#include "PanelMarks.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <functional>

namespace {

QPen Cosmetic(const QColor& Colour, qreal Width) {
    // A cosmetic pen keeps its width in pixels whatever the painter's scale; the shapes' own sizes
    // still follow that scale.
    QPen Pen(Colour, Width);
    Pen.setCosmetic(true);
    return Pen;
}

// A sample: Draw on white about its centre, as on a panel at 1x.
QImage Drawn(const std::function<void(QPainter&, QPointF)>& Draw) {
    constexpr int Side = TStepLegend::SampleSide;
    QImage Sample(Side, Side, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it must be filled before drawing.
    Sample.fill(Qt::white);
    QPainter Painter(&Sample);
    Draw(Painter, QPointF(Side / 2.0, Side / 2.0));
    return Sample;
}

} // namespace

void DrawTakenMark(QPainter& Painter, QPointF At) {
    Painter.fillRect(QRectF(At - QPointF(7, 7), QSizeF(14, 14)), TPanelColours::Taken);
}

void DrawWaitingMark(QPainter& Painter, QPointF At) {
    // Without this, a brush left by DrawStartMark or DrawEndMark would fill the ring.
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(Cosmetic(TPanelColours::Waiting, 2));
    Painter.drawEllipse(At, 8, 8);
}

void DrawRouteMark(QPainter& Painter, const QPolygonF& Route, qreal Width) {
    Painter.setPen(Cosmetic(TPanelColours::Route, Width));
    Painter.drawPolyline(Route);
}

void DrawStartMark(QPainter& Painter, QPointF At) {
    Painter.setPen(Cosmetic(Qt::black, 2));
    Painter.setBrush(TPanelColours::Start);
    Painter.drawEllipse(At, 11, 11);
}

void DrawEndMark(QPainter& Painter, QPointF At) {
    Painter.setPen(Cosmetic(Qt::black, 2));
    Painter.setBrush(TPanelColours::End);
    // Top, right, bottom, left: the corners must go round in order, or the outline would cross
    // itself.
    const QPointF Corners[] = {At + QPointF(0, -13), At + QPointF(13, 0), At + QPointF(0, 13),
                               At + QPointF(-13, 0)};
    Painter.drawPolygon(Corners, 4);
}

std::vector<TStepLegend::TEntry> CompareLegendEntries() {
    using TMark = TStepLegend::TMark;
    // As a constant it can be read in the wall's lambda without a capture.
    constexpr qreal Side = TStepLegend::SampleSide;
    return {
        {TMark::Start, QStringLiteral("a green disc"), Drawn(DrawStartMark)},
        {TMark::End, QStringLiteral("a yellow diamond"), Drawn(DrawEndMark)},
        {TMark::Taken, QStringLiteral("a blue square"), Drawn(DrawTakenMark)},
        {TMark::Waiting, QStringLiteral("an orange ring"), Drawn(DrawWaitingMark)},
        {TMark::Route, QStringLiteral("a red line"), Drawn([](QPainter& Painter, QPointF At) {
             DrawRouteMark(Painter, QPolygonF({At + QPointF(-14, 8), At + QPointF(-2, -6),
                                               At + QPointF(14, -6)}));
         })},
        {TMark::Wall, QStringLiteral("a black line"), Drawn([](QPainter& Painter, QPointF) {
             Painter.setPen(QPen(Qt::black, 1));
             Painter.drawLine(QPointF(2, Side - 3), QPointF(Side - 2, 3));
         })},
        TStepLegend::OutsideEntry(Drawn([](QPainter&, QPointF) {})),
    };
}
