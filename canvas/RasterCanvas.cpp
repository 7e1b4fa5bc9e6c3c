#include "RasterCanvas.h"

#include <QPainter>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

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

TColor ColorOf(QRgb Rgb) {
    return (qBlue(Rgb) << 16) | (qGreen(Rgb) << 8) | qRed(Rgb);
}

namespace {

// Corners in either order to the QRect whose QPainter outline covers X1..X2-1 by Y1..Y2-1.
QRect OutlineRect(int X1, int Y1, int X2, int Y2) {
    const int Left = std::min(X1, X2);
    const int Top = std::min(Y1, Y2);
    return {Left, Top, std::abs(X2 - X1) - 1, std::abs(Y2 - Y1) - 1};
}

// Four pixels in one 16-byte register (SSE2 on x86-64): marks are drawn four pixels to a step.
using TFour = std::uint32_t __attribute__((vector_size(16)));

TFour Splat(QRgb Color) {
    return TFour{Color, Color, Color, Color};
}
TFour Load(const QRgb* From) {
    TFour Four;
    std::memcpy(&Four, From, sizeof Four);
    return Four;
}
void Store(QRgb* To, TFour Four) {
    std::memcpy(To, &Four, sizeof Four);
}

// Lane masks for the 16 patterns of four bits, bit i for lane i.
const std::array<TFour, 16> LaneMasks = [] {
    std::array<TFour, 16> Masks{};
    for (std::uint32_t Bits = 0; Bits < 16; ++Bits) {
        for (int Lane = 0; Lane < 4; ++Lane) {
            Masks[Bits][Lane] = (Bits >> Lane & 1) ? 0xFFFFFFFFu : 0u;
        }
    }
    return Masks;
}();

// Colours Count pixels from First; at -O2 the compiler leaves a plain fill loop at one pixel per
// store.
void FillPixels(QRgb* First, long long Count, QRgb Color) {
    const TFour Four = Splat(Color);
    long long i = 0;
    for (; i + 4 <= Count; i += 4) {
        Store(First + i, Four);
    }
    for (; i < Count; ++i) {
        First[i] = Color;
    }
}

constexpr QRgb PenRgb = qRgb(0, 0, 0);
// Scratch colours for finding out what QPainter covers; neither is the pen's or the text's black.
constexpr QRgb ProbeBackground = qRgb(255, 0, 255);
constexpr QRgb ProbeFill = qRgb(0, 255, 0);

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
};

// Blends Rows rows of Quads groups of four pixels from To, Stride pixels apart, with pairs of
// masks from Blend (kept, brush) and the brush colour Fill.
template <int Quads>
void BlendFixed(QRgb* To, long long Stride, long long Rows, const TFour* Blend, TFour Fill) {
    for (long long r = 0; r < Rows; ++r, To += Stride, Blend += 2 * Quads) {
#pragma GCC unroll 16
        for (int q = 0; q < Quads; ++q) {
            Store(To + 4 * q, (Load(To + 4 * q) & Blend[2 * q]) | (Fill & Blend[2 * q + 1]));
        }
    }
}

void BlendRows(QRgb* To, long long Stride, long long Rows, int Quads, const TFour* Blend,
               QRgb Fill) {
    const TFour FillFour = Splat(Fill);
    static_assert(PenRgb == 0xFF000000u, "the pen is the brush without its colour bits");
    // The search's marks, 20 and 30 pixels wide, with their loops unrolled.
    switch (Quads) {
    case 5:
        return BlendFixed<5>(To, Stride, Rows, Blend, FillFour);
    case 6:
        return BlendFixed<6>(To, Stride, Rows, Blend, FillFour);
    case 8:
        return BlendFixed<8>(To, Stride, Rows, Blend, FillFour);
    case 9:
        return BlendFixed<9>(To, Stride, Rows, Blend, FillFour);
    default:
        break;
    }
    for (long long r = 0; r < Rows; ++r, To += Stride, Blend += 2 * Quads) {
        for (int q = 0; q < Quads; ++q) {
            Store(To + 4 * q, (Load(To + 4 * q) & Blend[2 * q]) | (FillFour & Blend[2 * q + 1]));
        }
    }
}

// Shapes larger than this are rare (the search draws 20 and 30); QPainter draws them.
constexpr long long MaxMaskSide = 256;

TShapeMask RenderShape(bool IsEllipse, int Width, int Height) {
    constexpr int Margin = 2;
    QImage Scratch(Width + 2 * Margin, Height + 2 * Margin, QImage::Format_RGB32);
    Scratch.fill(ProbeBackground);
    {
        QPainter Painter(&Scratch);
        Painter.setPen(QPen(QColor(PenRgb), 0));
        Painter.setBrush(QColor(ProbeFill));
        const QRect Outline(Margin, Margin, Width - 1, Height - 1);
        if (IsEllipse) {
            Painter.drawEllipse(Outline);
        } else {
            Painter.drawRect(Outline);
        }
    }
    TShapeMask Mask;
    Mask.Left = Mask.Top = std::numeric_limits<int>::max();
    const int W = Scratch.width();
    for (int y = 0; y < Scratch.height(); ++y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Scratch.constScanLine(y));
        int x = 0;
        const auto Skip = [&](QRgb Color) {
            while (x < W && Row[x] == Color) {
                ++x;
            }
            return x;
        };
        const int Left = Skip(ProbeBackground);
        const int FillLeft = Skip(PenRgb);
        const int FillRight = Skip(ProbeFill);
        const int Right = Skip(PenRgb);
        if (Skip(ProbeBackground) != W) {
            return {};
        }
        if (Left == Right) {
            continue;
        }
        if (Left < Margin || Right > Margin + Width || y < Margin || y >= Margin + Height) {
            // Outside its box: QPainter decides from the box alone whether to clip such a
            // shape, which a copy cannot follow.
            return {};
        }
        Mask.Rows.push_back(
            {y - Margin, Left - Margin, FillLeft - Margin, FillRight - Margin, Right - Margin});
        Mask.Left = std::min(Mask.Left, Left - Margin);
        Mask.Right = std::max(Mask.Right, Right - Margin);
        Mask.Top = std::min(Mask.Top, y - Margin);
        Mask.Bottom = y - Margin + 1;
    }
    Mask.Exact = !Mask.Rows.empty();
    if (!Mask.Exact) {
        return Mask;
    }
    for (int Shift = 0; Shift < 4; ++Shift) {
        const int Quads = (Shift + Mask.Right - Mask.Left + 3) / 4;
        auto& Blend = Mask.Blend[static_cast<std::size_t>(Shift)];
        Mask.Quads[static_cast<std::size_t>(Shift)] = Quads;
        Blend.resize(static_cast<std::size_t>(2 * (Mask.Bottom - Mask.Top) * Quads));
        for (std::size_t i = 0; i < Blend.size(); i += 2) {
            Blend[i] = Splat(0xFFFFFFFFu);
            Blend[i + 1] = Splat(0u);
        }
        for (const TShapeRow& Row : Mask.Rows) {
            for (int x = Row.Left; x < Row.Right; ++x) {
                const int Column = Shift + x - Mask.Left;
                const auto At =
                    static_cast<std::size_t>(2 * ((Row.Y - Mask.Top) * Quads + Column / 4));
                const bool IsPen = x < Row.FillLeft || x >= Row.FillRight;
                Blend[At][Column % 4] = 0;
                Blend[At + 1][Column % 4] = IsPen ? PenRgb : 0xFFFFFFFFu;
            }
        }
    }
    return Mask;
}

// Every shape drawn so far, rendered once; drawing happens on the GUI thread only.
const TShapeMask& ShapeMask(bool IsEllipse, int Width, int Height) {
    static std::map<std::tuple<bool, int, int>, TShapeMask> Masks;
    // The search alternates two sizes: remember the last mask of each kind.
    static std::array<const TShapeMask*, 2> Last{};
    static std::array<std::pair<int, int>, 2> LastSize{};
    const std::size_t Kind = IsEllipse ? 1 : 0;
    if (Last[Kind] && LastSize[Kind] == std::pair(Width, Height)) {
        return *Last[Kind];
    }
    const auto [It, Inserted] = Masks.try_emplace({IsEllipse, Width, Height});
    if (Inserted) {
        It->second = RenderShape(IsEllipse, Width, Height);
    }
    Last[Kind] = &It->second;
    LastSize[Kind] = {Width, Height};
    return It->second;
}

// The characters of the search's labels.
constexpr std::string_view LabelChars = "0123456789-";

// C's index in LabelChars, or LabelChars.size() for any other character.
constexpr std::size_t LabelIndex(char C) {
    return C >= '0' && C <= '9' ? static_cast<std::size_t>(C - '0')
           : C == '-'           ? 10
                                : LabelChars.size();
}
static_assert(LabelIndex('7') == LabelChars.find('7') && LabelIndex('-') == LabelChars.find('-'));

// One pixel of a glyph's ink, from the glyph's pen position on the text's top row.
struct TInk {
    int dX = 0;
    int dY = 0;
};

// Writes Rows rows of a label's cell, Stride pixels apart from To: per row, Quads groups of four
// pixels in the Cell colour, flipped by Flip to the ink's where RowInk has bits, the last group
// keeping the pixels that Beyond marks. Quads is Fixed when that is not 0, so that the
// compiler can unroll the row.
template <int Fixed>
void WriteLabelRows(QRgb* To, long long Stride, int Rows, const std::uint64_t* RowInk, TFour Cell,
                    TFour Flip, TFour Beyond, int Quads = Fixed) {
    if constexpr (Fixed != 0) {
        Quads = Fixed;
    }
    for (int r = 0; r < Rows; ++r, To += Stride) {
        const std::uint64_t Bits = RowInk[r];
#pragma GCC unroll 16
        for (int q = 0; q < Quads - 1; ++q) {
            Store(To + 4 * q, Cell ^ (Flip & LaneMasks[Bits >> (4 * q) & 15]));
        }
        QRgb* const Last = To + 4 * (Quads - 1);
        const TFour Value = Cell ^ (Flip & LaneMasks[Bits >> (4 * (Quads - 1)) & 15]);
        Store(Last, (Load(Last) & Beyond) | (Value & ~Beyond));
    }
}

// The window font's label characters as QPainter sets them with an opaque background: a cell
// from the text's top-left corner, as wide as the rounded sum of the advances and one line high,
// filled with the brush; then each glyph's ink at its pen position. The advance is fractional
// (5.5 pixels), and QPainter floors a glyph's position, so the ink is kept per character and per
// fraction of the pen position. All of it is rendered by QPainter once and checked against
// QPainter's drawing of whole strings before it is used.
class TLabelGlyphs {
public:
    // The glyphs of WindowFont(), made on first use.
    static const TLabelGlyphs& Get() {
        static const TLabelGlyphs Glyphs;
        return Glyphs;
    }

    // Whether Text can be drawn from the glyphs.
    bool Covers(std::string_view Text) const {
        return Usable && std::all_of(Text.begin(), Text.end(),
                                     [](char C) { return LabelIndex(C) < LabelChars.size(); });
    }
    // The cell's columns from the text's left edge, and its rows from the text's top.
    int CellWidth(std::size_t Length) const {
        return static_cast<int>((static_cast<long long>(Length) * Advance64 + 32) >> 6);
    }
    int CellTop = 0;
    int CellBottom = 0;
    // The box that Text's cell and ink cover, from its top-left corner, Right and Bottom excluded.
    std::array<long long, 4> Extent(std::string_view Text) const {
        const long long LastPen = static_cast<long long>(Text.size() - 1) * Advance64 >> 6;
        return {std::min(0, InkLeft), std::min(CellTop, InkTop),
                std::max<long long>(CellWidth(Text.size()), LastPen + InkRight),
                std::max(CellBottom, InkBottom)};
    }

    // Writes Text's cell with its ink, four pixels to a step: pixels 0 to CellWidth - 1 of each
    // cell row, the first at To, the next Stride pixels further, reading and rewriting up to
    // three pixels more on the right. False, with nothing written, when some ink leaves the cell
    // or the cell is wider than 60 pixels.
    bool WriteCell(std::string_view Text, QRgb Cell, QRgb Ink, QRgb* To, long long Stride) const {
        const int Width = CellWidth(Text.size());
        if (!FitsCell || Text.empty() || Width > 60) {
            return false;
        }
        // The ink of each cell row as bits from the left edge; 60 pixels fit in 64 bits.
        const int Rows = CellBottom - CellTop;
        std::array<std::uint64_t, MaxCellRows> RowInk;
        std::fill_n(RowInk.begin(), Rows, 0);
        long long Pen64 = 0;
        for (const char C : Text) {
            const std::size_t Char = LabelIndex(C);
            const auto Phase = static_cast<std::size_t>((Pen64 & 63) / PhaseStep);
            const int Origin = static_cast<int>(Pen64 >> 6);
            if (Origin + InkWidth[Char][Phase] > Width) {
                return false;
            }
            const std::uint32_t* const Glyph = RowBits[Char][Phase].data();
            for (int r = 0; r < Rows; ++r) {
                RowInk[static_cast<std::size_t>(r)] |= std::uint64_t{Glyph[r]} << Origin;
            }
            Pen64 += Advance64;
        }
        const TFour CellFour = Splat(Cell);
        const TFour Flip = Splat(Cell ^ Ink);
        const int Quads = (Width + 3) / 4;
        const TFour Beyond = ~LaneMasks[(1u << (Width - 4 * (Quads - 1))) - 1];
        // Labels of one to four characters, with their loops unrolled.
        switch (Quads) {
        case 2:
            WriteLabelRows<2>(To, Stride, Rows, RowInk.data(), CellFour, Flip, Beyond);
            break;
        case 3:
            WriteLabelRows<3>(To, Stride, Rows, RowInk.data(), CellFour, Flip, Beyond);
            break;
        case 5:
            WriteLabelRows<5>(To, Stride, Rows, RowInk.data(), CellFour, Flip, Beyond);
            break;
        case 6:
            WriteLabelRows<6>(To, Stride, Rows, RowInk.data(), CellFour, Flip, Beyond);
            break;
        default:
            WriteLabelRows<0>(To, Stride, Rows, RowInk.data(), CellFour, Flip, Beyond, Quads);
            break;
        }
        return true;
    }

    // Calls Visit(X, Y) for every ink pixel of Text drawn with its top-left corner at (0, 0).
    template <class VisitFn> void ForEachInk(std::string_view Text, VisitFn Visit) const {
        long long Pen64 = 0;
        for (const char C : Text) {
            const auto& Glyph =
                Ink[LabelIndex(C)][static_cast<std::size_t>((Pen64 & 63) / PhaseStep)];
            const int Origin = static_cast<int>(Pen64 >> 6);
            for (const TInk& Pixel : Glyph) {
                Visit(Origin + Pixel.dX, Pixel.dY);
            }
            Pen64 += Advance64;
        }
    }

private:
    static constexpr int Margin = 8;
    static constexpr int MaxPhases = 8;
    static constexpr int MaxCellRows = 32;

    TLabelGlyphs();
    // Draws Text at (Margin, Margin) on Scratch as TextOut's QPainter fallback does.
    void PaintText(QImage& Scratch, std::string_view Text, bool Opaque) const;
    // Draws Text at (Margin, Margin) on Scratch from the glyphs.
    void CopyText(QImage& Scratch, std::string_view Text) const;

    bool Usable = false;
    // Where ink lies from a glyph's pen position, over every glyph; Right and Bottom excluded.
    int InkLeft = 0;
    int InkTop = 0;
    int InkRight = 0;
    int InkBottom = 0;
    QFont Font = WindowFont();
    int Ascent = 0;
    int Advance64 = 0;  // in 1/64 pixel, the same for every label character
    int PhaseStep = 64; // pen positions differ by multiples of this within a label
    std::array<std::array<std::vector<TInk>, MaxPhases>, LabelChars.size()> Ink;
    // The same ink per cell row as bits from the pen column, and how far right it reaches; only
    // when FitsCell: all ink lies in the cell's rows and within 32 pixels right of the pen.
    bool FitsCell = false;
    std::array<std::array<std::array<std::uint32_t, MaxCellRows>, MaxPhases>, LabelChars.size()>
        RowBits{};
    std::array<std::array<int, MaxPhases>, LabelChars.size()> InkWidth{};
};

void TLabelGlyphs::PaintText(QImage& Scratch, std::string_view Text, bool Opaque) const {
    QPainter Painter(&Scratch);
    Painter.setFont(Font);
    Painter.setPen(QColor(ShownColor(clWindowText)));
    if (Opaque) {
        Painter.setBackgroundMode(Qt::OpaqueMode);
        Painter.setBackground(QColor(ProbeFill));
    }
    Painter.drawText(QPoint(Margin, Margin + Ascent),
                     QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
}

void TLabelGlyphs::CopyText(QImage& Scratch, std::string_view Text) const {
    for (int y = Margin + CellTop; y < Margin + CellBottom; ++y) {
        auto* Row = reinterpret_cast<QRgb*>(Scratch.scanLine(y));
        std::fill_n(Row + Margin, CellWidth(Text.size()), ProbeFill);
    }
    ForEachInk(Text, [&](int X, int Y) { Scratch.setPixel(Margin + X, Margin + Y, PenRgb); });
}

TLabelGlyphs::TLabelGlyphs() {
    QImage Scratch(4 * Margin, 4 * Margin, QImage::Format_RGB32);
    {
        QPainter Painter(&Scratch);
        Painter.setFont(Font);
        Ascent = Painter.fontMetrics().ascent();
        const QFontMetricsF Metrics = QFontMetricsF(Painter.fontMetrics());
        for (const char C : LabelChars) {
            const qreal Advance = Metrics.horizontalAdvance(QLatin1Char(C)) * 64;
            if (Advance != static_cast<int>(Advance) || (Advance64 != 0 && Advance != Advance64)) {
                return; // an advance that is not in 1/64 pixel, or not the same for all
            }
            Advance64 = static_cast<int>(Advance);
        }
    }
    if (Advance64 <= 0 || ShownColor(clWindowText) != PenRgb) {
        return;
    }
    PhaseStep = Advance64 & -Advance64 & 63; // lowest set bit: the pen's steps modulo a pixel
    if (PhaseStep == 0) {
        PhaseStep = 64;
    }
    const int Phases = 64 / PhaseStep;
    if (Phases > MaxPhases) {
        return;
    }

    // The cell's rows, from one opaque character.
    const int Side = 2 * Margin + 2 * ((Advance64 >> 6) + 1) + 2 * Ascent;
    Scratch = QImage(Side, Side, QImage::Format_RGB32);
    Scratch.fill(ProbeBackground);
    PaintText(Scratch, "0", true);
    CellTop = Side;
    for (int y = 0; y < Side; ++y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Scratch.constScanLine(y));
        if (std::find(Row, Row + Side, ProbeFill) != Row + Side) {
            CellTop = std::min(CellTop, y - Margin);
            CellBottom = y - Margin + 1;
        }
    }

    // Each character's ink at each fraction of its pen position.
    for (std::size_t c = 0; c < LabelChars.size(); ++c) {
        for (int Phase = 0; Phase < Phases; ++Phase) {
            Scratch.fill(ProbeBackground);
            {
                QPainter Painter(&Scratch);
                Painter.setFont(Font);
                Painter.setPen(QColor(PenRgb));
                Painter.drawText(QPointF(Margin + Phase * PhaseStep / 64.0, Margin + Ascent),
                                 QString(QLatin1Char(LabelChars[c])));
            }
            for (int y = 0; y < Side; ++y) {
                const auto* Row = reinterpret_cast<const QRgb*>(Scratch.constScanLine(y));
                for (int x = 0; x < Side; ++x) {
                    const QRgb Pixel = Row[x];
                    if (Pixel == ProbeBackground) {
                        continue;
                    }
                    if (Pixel != PenRgb || x == 0 || y == 0 || x == Side - 1 || y == Side - 1) {
                        return; // blended ink, or ink that may reach beyond the scratch image
                    }
                    Ink[c][static_cast<std::size_t>(Phase)].push_back({x - Margin, y - Margin});
                }
            }
        }
    }

    FitsCell = CellBottom - CellTop <= MaxCellRows;
    for (std::size_t c = 0; c < Ink.size(); ++c) {
        for (std::size_t Phase = 0; Phase < Ink[c].size(); ++Phase) {
            for (const TInk& Pixel : Ink[c][Phase]) {
                InkLeft = std::min(InkLeft, Pixel.dX);
                InkTop = std::min(InkTop, Pixel.dY);
                InkRight = std::max(InkRight, Pixel.dX + 1);
                InkBottom = std::max(InkBottom, Pixel.dY + 1);
                if (!FitsCell || Pixel.dX < 0 || Pixel.dX >= 32 || Pixel.dY < CellTop ||
                    Pixel.dY >= CellBottom) {
                    FitsCell = false;
                    continue;
                }
                RowBits[c][Phase][static_cast<std::size_t>(Pixel.dY - CellTop)] |= 1u << Pixel.dX;
                InkWidth[c][Phase] = std::max(InkWidth[c][Phase], Pixel.dX + 1);
            }
        }
    }

    // Every character at every pen fraction, and cells of odd and even lengths: both ways of
    // copying must equal QPainter's drawing of the whole strings.
    std::string Every;
    for (int i = 0; i < Phases; ++i) {
        Every += LabelChars;
    }
    for (const std::string& Text : {Every, std::string("7"), std::string("42"), std::string("-15"),
                                    std::string("1999"), std::string("2147483647")}) {
        const int Width = 2 * Margin + CellWidth(Text.size()) + Side;
        QImage Painted(Width, Side, QImage::Format_RGB32);
        Painted.fill(ProbeBackground);
        QImage Copied = Painted;
        QImage Written = Painted;
        PaintText(Painted, Text, true);
        CopyText(Copied, Text);
        if (Painted != Copied) {
            return;
        }
        if (WriteCell(Text, ProbeFill, PenRgb,
                      reinterpret_cast<QRgb*>(Written.scanLine(Margin + CellTop)) + Margin,
                      Written.bytesPerLine() / 4) &&
            Painted != Written) {
            FitsCell = false;
        }
    }
    Usable = true;
}

} // namespace

QRgb ShownColor(TColor Color) {
    if (Color >= 0) {
        return qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    }
    const auto Index = static_cast<std::size_t>(Color & 0xFF);
    return Index < SystemColors.size() ? SystemColors[Index] : qRgb(0, 0, 0);
}

QFont WindowFont() {
    QFont Font;
    Font.setFamilies({QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW")});
    Font.setPixelSize(11);
    Font.setStyleStrategy(QFont::NoAntialias);
    return Font;
}

TRasterCanvas::TRasterCanvas(QSize ClientSize)
    : VisibleSize(ClientSize) {
    GrowToCover(VisibleRect());
}

TRasterCanvas& TRasterCanvas::operator=(const TRasterCanvas& Other) {
    if (this == &Other) {
        return *this;
    }
    TCanvas::operator=(Other);
    if (Image.size() == Other.Image.size() && Image.format() == Other.Image.format()) {
        std::copy_n(Other.Image.constBits(), Other.Image.sizeInBytes(), Image.bits());
    } else {
        Image = Other.Image;
    }
    VisibleSize = Other.VisibleSize;
    Scroll = Other.Scroll;
    ControlBoxes = Other.ControlBoxes;
    Font = Other.Font;
    Refresh();
    return *this;
}

void TRasterCanvas::SetClientSize(QSize Size) {
    VisibleSize = Size;
    GrowToCover(VisibleRect());
}

void TRasterCanvas::SetScrollOffset(QPoint Offset) {
    Scroll = Offset;
    GrowToCover(VisibleRect());
}

void TRasterCanvas::AddControlRect(QRect Rect) {
    ControlBoxes.push_back({Rect.x(), Rect.y(), static_cast<long long>(Rect.x()) + Rect.width(),
                            static_cast<long long>(Rect.y()) + Rect.height()});
}

void TRasterCanvas::GrowToCover(QRect Rect) {
    const QSize Needed = Image.size().expandedTo({Rect.right() + 1, Rect.bottom() + 1});
    if (Needed != Image.size()) {
        QImage Grown(Needed, QImage::Format_RGB32);
        Grown.fill(ShownColor(clBtnFace));
        for (int y = 0; y < Image.height(); ++y) {
            std::copy_n(Image.constScanLine(y), Image.bytesPerLine(), Grown.scanLine(y));
        }
        Image = std::move(Grown);
    }
    Refresh();
}

void TRasterCanvas::Refresh() {
    Clip = {std::max(Scroll.x(), 0), std::max(Scroll.y(), 0),
            std::min(static_cast<long long>(Scroll.x()) + VisibleSize.width(),
                     static_cast<long long>(Image.width())),
            std::min(static_cast<long long>(Scroll.y()) + VisibleSize.height(),
                     static_cast<long long>(Image.height()))};
    Stride = static_cast<int>(Image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)));
    Pixels = reinterpret_cast<const QRgb*>(Image.constBits());
}

inline bool TRasterCanvas::Drawable(long long X, long long Y) const {
    if (X < Clip.Left || X >= Clip.Right || Y < Clip.Top || Y >= Clip.Bottom) {
        return false;
    }
    for (const TBox& Control : ControlBoxes) {
        if (X >= Control.Left && X < Control.Right && Y >= Control.Top && Y < Control.Bottom) {
            return false;
        }
    }
    return true;
}

bool TRasterCanvas::TouchesControl(const TBox& Box) const {
    return std::any_of(ControlBoxes.begin(), ControlBoxes.end(), [&](const TBox& Control) {
        return Box.Left < Control.Right && Control.Left < Box.Right && Box.Top < Control.Bottom &&
               Control.Top < Box.Bottom;
    });
}

QRgb* TRasterCanvas::MutableBits() {
    QRgb* const Bits = reinterpret_cast<QRgb*>(Image.bits());
    Pixels = Bits;
    return Bits;
}

void TRasterCanvas::FillRow(QRgb* Bits, long long Y, long long X0, long long X1, QRgb Color,
                            bool NearControl) const {
    X0 = std::max(X0, Clip.Left);
    X1 = std::min(X1, Clip.Right);
    QRgb* const Row = Bits + Y * Stride;
    if (!NearControl) {
        if (X0 < X1) {
            FillPixels(Row + X0, X1 - X0, Color);
        }
        return;
    }
    // The runs between the controls that cross this row, left to right.
    const auto Covers = [Y](const TBox& Control) { return Y >= Control.Top && Y < Control.Bottom; };
    long long X = X0;
    while (X < X1) {
        for (bool Moved = true; Moved;) {
            Moved = false;
            for (const TBox& Control : ControlBoxes) {
                if (Covers(Control) && X >= Control.Left && X < Control.Right) {
                    X = Control.Right;
                    Moved = true;
                }
            }
        }
        long long End = X1;
        for (const TBox& Control : ControlBoxes) {
            if (Covers(Control) && Control.Left > X && Control.Left < End) {
                End = Control.Left;
            }
        }
        if (X < End) {
            FillPixels(Row + X, End - X, Color);
        }
        X = End;
    }
}

template <class DrawFn> void TRasterCanvas::Paint(DrawFn Draw) {
    QRegion Clipped(VisibleRect());
    for (const TBox& Control : ControlBoxes) {
        Clipped -= QRect(
            QPoint(static_cast<int>(Control.Left), static_cast<int>(Control.Top)),
            QPoint(static_cast<int>(Control.Right - 1), static_cast<int>(Control.Bottom - 1)));
    }
    QPainter Painter(&Image);
    Pixels = reinterpret_cast<const QRgb*>(Image.constBits()); // the painter detached the picture
    Painter.setClipRegion(Clipped);
    Painter.translate(Scroll);
    Painter.setPen(QPen(QColor(ShownColor(clBlack)), 0));
    Painter.setBrush(QColor(ShownColor(Brush.Color)));
    Draw(Painter);
}

void TRasterCanvas::LineTo(int X, int Y) {
    // Bresenham from the pen position, leaving out the end point: QPainter's caps cannot do that.
    QRgb* const Bits = MutableBits();
    int x = PenPos.X;
    int y = PenPos.Y;
    const int dX = std::abs(X - x);
    const int dY = -std::abs(Y - y);
    const int sX = x < X ? 1 : -1;
    const int sY = y < Y ? 1 : -1;
    int Error = dX + dY;
    while (x != X || y != Y) {
        const long long PX = static_cast<long long>(x) + Scroll.x();
        const long long PY = static_cast<long long>(y) + Scroll.y();
        if (Drawable(PX, PY)) {
            Bits[PY * Stride + PX] = PenRgb;
        }
        const int Twice = 2 * Error;
        if (Twice >= dY) {
            Error += dY;
            x += sX;
        }
        if (Twice <= dX) {
            Error += dX;
            y += sY;
        }
    }
    PenPos = {X, Y};
}

bool TRasterCanvas::Shape(bool IsEllipse, long long Left, long long Top, long long Width,
                          long long Height) {
    if (Width > MaxMaskSide || Height > MaxMaskSide) {
        return false;
    }
    const TShapeMask& Mask =
        ShapeMask(IsEllipse, static_cast<int>(Width), static_cast<int>(Height));
    if (!Mask.Exact) {
        return false;
    }
    const long long X0 = Left + Scroll.x();
    const long long Y0 = Top + Scroll.y();
    const TBox Box{X0 + Mask.Left, Y0 + Mask.Top, X0 + Mask.Right, Y0 + Mask.Bottom};
    if (Box.Right <= Clip.Left || Box.Left >= Clip.Right || Box.Bottom <= Clip.Top ||
        Box.Top >= Clip.Bottom) {
        return true; // nothing of it shows
    }
    const long long Shift = Box.Left & 3;
    const int Quads = Mask.Quads[static_cast<std::size_t>(Shift)];
    const long long QuadsLeft = Box.Left - Shift;
    const long long QuadsRight = QuadsLeft + 4LL * Quads;
    const bool NearControl = TouchesControl({QuadsLeft, Box.Top, QuadsRight, Box.Bottom});
    const QRgb Fill = ShownColor(Brush.Color);
    QRgb* const Bits = MutableBits();
    if (!NearControl && QuadsLeft >= Clip.Left && QuadsRight <= Clip.Right && Box.Top >= Clip.Top &&
        Box.Bottom <= Clip.Bottom) {
        // Wholly visible, the common case: blend four pixels to a step, no per-pixel checks.
        BlendRows(Bits + Box.Top * Stride + QuadsLeft, Stride, Box.Bottom - Box.Top, Quads,
                  Mask.Blend[static_cast<std::size_t>(Shift)].data(), Fill);
        return true;
    }
    // QPainter clips outlines to the picture widened by one pixel; a rectangle whose left edge
    // lies beyond that loses its bottom-right corner pixel, and so must the copy.
    const bool LosesCorner = !IsEllipse && X0 <= -2 && Height >= 2;
    for (const TShapeRow& Row : Mask.Rows) {
        const long long Y = Y0 + Row.Y;
        if (Y < Clip.Top || Y >= Clip.Bottom) {
            continue;
        }
        const long long Right = X0 + Row.Right - (LosesCorner && Row.Y == Height - 1);
        FillRow(Bits, Y, X0 + Row.Left, std::min(X0 + Row.FillLeft, Right), PenRgb, NearControl);
        FillRow(Bits, Y, X0 + Row.FillLeft, std::min(X0 + Row.FillRight, Right), Fill, NearControl);
        FillRow(Bits, Y, X0 + Row.FillRight, Right, PenRgb, NearControl);
    }
    return true;
}

void TRasterCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    if (X1 == X2 || Y1 == Y2) {
        return;
    }
    if (!Shape(false, std::min(X1, X2), std::min(Y1, Y2), std::abs(static_cast<long long>(X2) - X1),
               std::abs(static_cast<long long>(Y2) - Y1))) {
        Paint([&](QPainter& Painter) { Painter.drawRect(OutlineRect(X1, Y1, X2, Y2)); });
    }
}

void TRasterCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    if (X1 == X2 || Y1 == Y2) {
        return;
    }
    if (!Shape(true, std::min(X1, X2), std::min(Y1, Y2), std::abs(static_cast<long long>(X2) - X1),
               std::abs(static_cast<long long>(Y2) - Y1))) {
        Paint([&](QPainter& Painter) { Painter.drawEllipse(OutlineRect(X1, Y1, X2, Y2)); });
    }
}

bool TRasterCanvas::CachedText(int X, int Y, std::string_view Text) {
    const TLabelGlyphs& Glyphs = TLabelGlyphs::Get();
    if (!Glyphs.Covers(Text)) {
        return false;
    }
    if (Text.empty()) {
        return true; // QPainter draws no cell for no text
    }
    const long long X0 = static_cast<long long>(X) + Scroll.x();
    const long long Y0 = static_cast<long long>(Y) + Scroll.y();
    const int Width = Glyphs.CellWidth(Text.size());
    const auto [Left, Top, Right, Bottom] = Glyphs.Extent(Text);
    const TBox Box{X0 + Left, Y0 + Top, X0 + Right, Y0 + Bottom};
    if (Box.Right <= Clip.Left || Box.Left >= Clip.Right || Box.Bottom <= Clip.Top ||
        Box.Top >= Clip.Bottom) {
        return true;
    }
    const long long QuadsRight = X0 + 4LL * ((Width + 3) / 4);
    const bool NearControl =
        TouchesControl({Box.Left, Box.Top, std::max(Box.Right, QuadsRight), Box.Bottom});
    const QRgb Cell = ShownColor(Brush.Color);
    const QRgb Ink = ShownColor(clWindowText);
    QRgb* const Bits = MutableBits();
    if (!NearControl && Box.Left >= Clip.Left && std::max(Box.Right, QuadsRight) <= Clip.Right &&
        Box.Top >= Clip.Top && Box.Bottom <= Clip.Bottom &&
        Glyphs.WriteCell(Text, Cell, Ink, Bits + (Y0 + Glyphs.CellTop) * Stride + X0, Stride)) {
        return true;
    }
    for (long long Y = std::max(Y0 + Glyphs.CellTop, Clip.Top),
                   Bottom = std::min(Y0 + Glyphs.CellBottom, Clip.Bottom);
         Y < Bottom; ++Y) {
        FillRow(Bits, Y, X0, X0 + Width, Cell, NearControl);
    }
    const bool Inside = !NearControl && Box.Left >= Clip.Left && Box.Right <= Clip.Right &&
                        Box.Top >= Clip.Top && Box.Bottom <= Clip.Bottom;
    Glyphs.ForEachInk(Text, [&](int dX, int dY) {
        const long long PX = X0 + dX;
        const long long PY = Y0 + dY;
        if (Inside || Drawable(PX, PY)) {
            Bits[PY * Stride + PX] = Ink;
        }
    });
    return true;
}

void TRasterCanvas::TextOut(int X, int Y, std::string_view Text) {
    if (CachedText(X, Y, Text)) {
        return;
    }
    Paint([&](QPainter& Painter) {
        Painter.setFont(Font);
        Painter.setPen(QColor(ShownColor(clWindowText)));
        Painter.setBackgroundMode(Qt::OpaqueMode);
        Painter.setBackground(QColor(ShownColor(Brush.Color)));
        Painter.drawText(QPoint(X, Y + Painter.fontMetrics().ascent()),
                         QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
    });
}

TColor TRasterCanvas::GetPixel(int X, int Y) const {
    const long long PX = static_cast<long long>(X) + Scroll.x();
    const long long PY = static_cast<long long>(Y) + Scroll.y();
    if (!Drawable(PX, PY)) {
        return clInvalid;
    }
    return ColorOf(Pixels[PY * Stride + PX]);
}

void TRasterCanvas::PaintStaticText(QRect Rect, const QString& Text) {
    QPainter Painter(&Image);
    Painter.setClipRect(Rect);
    Painter.fillRect(Rect, QColor(ShownColor(clBtnFace)));
    Painter.setFont(Font);
    Painter.setPen(QColor(ShownColor(clWindowText)));
    Painter.drawText(Rect.topLeft() + QPoint(0, Painter.fontMetrics().ascent()), Text);
}
