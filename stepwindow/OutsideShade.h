#pragma once

#include <QRectF>

class QPainter;

// Shades Area, in the painter's coordinates, as lying outside the drawing field as it was when
// "Search" was pressed: a grey wash under diagonal hatching, so that it shows without colour.
void ShadeOutside(QPainter& Painter, const QRectF& Area);
