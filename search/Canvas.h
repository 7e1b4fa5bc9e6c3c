#pragma once

#include "Points.h"

#include <cstdint>
#include <string_view>

// $00BBGGRR for plain colours; negative values are system colour codes (lowest byte = index).
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
// What a pixel read answers outside the visible client area and under a child control.
inline constexpr TColor clInvalid = static_cast<TColor>(0xFFFFFFFFu);

// The drawing surface the search and the pointer handlers draw on and read back.
// The pen is always solid, black and one pixel wide; fills and text cells use Brush.Color.
class TCanvas {
public:
    struct TBrush {
        TColor Color = clBtnFace;
    };

    virtual ~TCanvas() = default;

    // Fill colour of every later Rectangle, Ellipse and text cell.
    TBrush Brush;
    // Where the next LineTo starts.
    TPoint PenPos;

    // Moves the pen without drawing.
    void MoveTo(int X, int Y) { PenPos = {X, Y}; }
    // Line from PenPos up to, but not including, (X, Y); the pen then stands at (X, Y).
    virtual void LineTo(int X, int Y) = 0;
    // Outlined, brush-filled box over X1..X2-1 by Y1..Y2-1 (corners in either order).
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
    // Outlined, brush-filled ellipse inscribed in X1..X2-1 by Y1..Y2-1 (corners in either order).
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
    // Text with its top-left corner at (X, Y), on an opaque cell in the brush colour.
    virtual void TextOut(int X, int Y, std::string_view Text) = 0;
    // The colour shown at (X, Y) as $00BBGGRR, or clInvalid where nothing of the surface shows.
    virtual TColor GetPixel(int X, int Y) const = 0;
};
