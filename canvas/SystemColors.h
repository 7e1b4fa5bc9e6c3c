#pragma once

#include "Canvas.h"

#include <QRgb>

// What a TColor shows as: a plain $00BBGGRR colour, a system colour by its index, or, for a system
// colour code whose index no system colour has, black.
enum class TColorKind { Plain, System, Black };
TColorKind KindOf(TColor Color);
// The system colour index of a code of kind System: its lowest byte.
inline int SystemIndex(TColor Color) {
    return Color & 0xFF;
}

// The RGB colour a TColor shows as, system colour codes resolved with a desktop's defaults.
QRgb ShownColor(TColor Color);
// The TColor that a picture pixel of colour Rgb reads as, $00BBGGRR.
TColor ColorOf(QRgb Rgb);

// The pen's black as ShownColor(clBlack) shows it: outlines, lines and the caches' ink.
inline constexpr QRgb PenRgb = qRgb(0, 0, 0);
// Scratch colours the caches use to find out what QPainter covers; neither is the pen's or the
// text's black.
inline constexpr QRgb ProbeBackground = qRgb(255, 0, 255);
inline constexpr QRgb ProbeFill = qRgb(0, 255, 0);
