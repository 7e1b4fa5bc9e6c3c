#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The tint laid over what lay outside the drawing field as it was when "Search" was pressed, over
// the wash and under the walls, which stay black.
inline const QColor OutsideTint{60, 60, 110, 90};
// The edge of the drawing field as it was, drawn where a view reaches beyond it.
inline const QColor WindowOutline{0, 0, 128};

// Shades Area, in the painter's coordinates, as lying outside the drawing field when "Search" was
// pressed.
void ShadeOutside(QPainter& Painter, const QRectF& Area);
