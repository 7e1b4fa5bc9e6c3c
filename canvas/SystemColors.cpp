/*
 * Translates canvas colour codes into picture pixels and back. KindOf sorts a code by its sign and
 * lowest byte, and ShownColor acts on that answer, so its table lookup needs no bounds check of
 * its own.
 */
#include "SystemColors.h"

#include <array>
#include <cstddef>

namespace {

// A current Windows desktop's default system colours, by index.
constexpr std::array<QRgb, 31> SystemColors{
    qRgb(200, 200, 200), qRgb(0, 0, 0),       qRgb(153, 180, 209), qRgb(191, 205, 219),
    qRgb(240, 240, 240), qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(0, 0, 0),
    qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(180, 180, 180), qRgb(244, 247, 252),
    qRgb(171, 171, 171), qRgb(0, 120, 215),   qRgb(255, 255, 255), qRgb(240, 240, 240),
    qRgb(160, 160, 160), qRgb(109, 109, 109), qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(255, 255, 255), qRgb(105, 105, 105), qRgb(227, 227, 227), qRgb(0, 0, 0),
    qRgb(255, 255, 225), qRgb(0, 0, 0),       qRgb(0, 102, 204),   qRgb(185, 209, 234),
    qRgb(215, 228, 242), qRgb(0, 120, 215),   qRgb(240, 240, 240),
};

} // namespace

TColorKind KindOf(TColor Color) {
    if (Color >= 0) {
        return TColorKind::Plain;
    }
    // The table has 31 entries, so a negative code whose lowest byte is 15 is System and shows as
    // (240, 240, 240), while one whose lowest byte is 31 or more is Black.
    return static_cast<std::size_t>(SystemIndex(Color)) < SystemColors.size() ? TColorKind::System
                                                                              : TColorKind::Black;
}

QRgb ShownColor(TColor Color) {
    switch (KindOf(Color)) {
    case TColorKind::Plain:
        return qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    case TColorKind::System:
        return SystemColors[static_cast<std::size_t>(SystemIndex(Color))];
    case TColorKind::Black:
        break;
    }
    return qRgb(0, 0, 0);
}

TColor ColorOf(QRgb Rgb) {
    // Alpha is dropped, so the result is never negative and KindOf calls it Plain.
    return (qBlue(Rgb) << 16) | (qGreen(Rgb) << 8) | qRed(Rgb);
}
