#pragma once

#include "FourPixels.h"

#include <QRect>
#include <QRgb>
#include <array>
#include <vector>

class QPainter;

// The outlined, filled shapes the surface draws.
enum class TShapeKind { Rectangle, Ellipse };

// Draws Kind inscribed in Outline as the surface shows it: a one-pixel outline in the pen's black,
// the inside in Fill. Both the masks and the surface's QPainter fallback draw shapes this way.
void PaintShape(QPainter& Painter, TShapeKind Kind, const QRect& Outline, QRgb Fill);

// One row of a shape as QPainter covers it, in columns from the shape's left edge: the pen on
// [Left, FillLeft) and [FillRight, Right), the brush on [FillLeft, FillRight).
struct TShapeRow {
    int Y = 0;
    int Left = 0;
    int FillLeft = 0;
    int FillRight = 0;
    int Right = 0;
};

// What QPainter covers for one shape kind and size, relative to the shape's top-left corner.
struct TShapeMask {
    bool Exact = false; // false: not pen, brush, pen on every row, or not within its box
    int Left = 0;       // bounding box of the covered pixels, Right and Bottom excluded
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    std::vector<TShapeRow> Rows;
    // The same coverage four pixels to a step, for each of the four ways the box's left edge can
    // sit in a 16-byte group of pixels, so that every load and store is aligned: starting Shift
    // pixels left of the box, per box row, Quads[Shift] pairs of masks, the bits of the picture
    // kept and the bits of the brush written. The pen's black is the brush with its colour bits
    // cleared: shown colours are opaque.
    std::array<int, 4> Quads{};
    std::array<std::vector<TFour>, 4> Blend;

    // Blends the whole mask, filled with Fill, into pixels whose box rows start at To, Shift
    // pixels left of the box's left edge, Stride pixels apart; writes Quads[Shift] groups of four
    // pixels per row.
    void BlendInto(QRgb* To, long long Stride, int Shift, QRgb Fill) const;
};

// Shapes wider or higher than this are rare (the search draws 20 and 30); QPainter draws them.
inline constexpr long long MaxMaskSide = 256;

// The mask of Kind at Width by Height, each side 1 to MaxMaskSide, rendered by QPainter on first
// use and kept for the program's life; any thread may ask.
const TShapeMask& ShapeMask(TShapeKind Kind, int Width, int Height);
