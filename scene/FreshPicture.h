#pragma once

#include "RasterCanvas.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The label's rectangle in the picture: its designed top-left corner, as wide and high as its
// caption's cell and glyphs need in the window font, and never smaller than designed.
QRect FreshLabel1Rect();

// The picture a fresh start gives with a client area of ClientSize at ScrollOffset: the window
// colour, the label's face, and the controls' rectangles closed to reads and drawing.
TRasterCanvas FreshPicture(QSize ClientSize, QPoint ScrollOffset);
