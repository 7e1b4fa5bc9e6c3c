#include "PanelMarks.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <functional>

namespace {

// A sample: Draw on white about its centre, as on a panel at 1x.
QImage Drawn(const std::function<void(QPainter&, QPointF)>& Draw) {
    constexpr int Side = TStepLegend::SampleSide;
    QImage Sample(Side, Side, QImage::Format_RGB32);
    Sample.fill(Qt::white);
    QPainter Painter(&Sample);
    Draw(Painter, QPointF(Side / 2.0, Side / 2.0));
    return Sample;
}

} // namespace

std::vector<TStepLegend::TEntry> CompareLegendEntries() {
    using TMark = TStepLegend::TMark;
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
