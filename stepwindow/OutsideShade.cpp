#include "OutsideShade.h"

#include <QBrush>
#include <QColor>
#include <QPainter>

void ShadeOutside(QPainter& Painter, const QRectF& Area) {
    Painter.fillRect(Area, QColor(128, 128, 128, 90));
    // The hatching keeps its spacing in the view's own pixels at every zoom.
    Painter.save();
    const QRectF Shown = Painter.transform().mapRect(Area);
    Painter.resetTransform();
    Painter.fillRect(Shown, QBrush(QColor(90, 90, 90), Qt::BDiagPattern));
    Painter.restore();
}
