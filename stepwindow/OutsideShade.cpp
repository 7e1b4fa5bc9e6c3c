/*
 * Lays one translucent tint over an area, leaving what is beneath visible.
 */
#include "OutsideShade.h"

#include <QPainter>

void ShadeOutside(QPainter& Painter, const QRectF& Area) {
    Painter.fillRect(Area, OutsideTint);
}
