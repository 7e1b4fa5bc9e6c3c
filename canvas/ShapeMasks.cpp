#include "ShapeMasks.h"

#include "SystemColors.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

// Blends Rows rows of Quads groups of four pixels from To, Stride pixels apart, with pairs of
// masks from Blend (kept, brush) and the brush colour Fill. Quads is Fixed when that is not 0, so
// that the compiler can unroll the row.
template <int Fixed>
void BlendRows(QRgb* To, long long Stride, long long Rows, const TFour* Blend, TFour Fill,
               int Quads = Fixed) {
    if constexpr (Fixed != 0) {
        Quads = Fixed;
    }
    for (long long r = 0; r < Rows; ++r, To += Stride, Blend += 2 * Quads) {
        // The search's next mark along a corridor lands 30 pixels (120 bytes) to one side, on
        // these rows: on a picture larger than the caches, asking now for the two lines beyond
        // each end of the row lets those misses overlap this mark's work.
        const auto Row = reinterpret_cast<std::uintptr_t>(To);
        const auto End = Row + 16 * static_cast<std::uintptr_t>(Quads);
        PrefetchForWrite(Row - 128);
        PrefetchForWrite(Row - 64);
        PrefetchForWrite(End + 64);
        PrefetchForWrite(End + 128);
        GRIDPATH_UNROLL
        for (int q = 0; q < Quads; ++q) {
            Store(To + 4 * q, (Load(To + 4 * q) & Blend[2 * q]) | (Fill & Blend[2 * q + 1]));
        }
    }
}

// The rows QPainter covers for Kind at Width by Height; a mask that is not Exact when they are not
// pen, brush, pen on every row, or leave the shape's box.
TShapeMask CoveredRows(TShapeKind Kind, int Width, int Height) {
    constexpr int Margin = 2;
    QImage Scratch(Width + 2 * Margin, Height + 2 * Margin, QImage::Format_RGB32);
    Scratch.fill(ProbeBackground);
    {
        QPainter Painter(&Scratch);
        PaintShape(Painter, Kind, QRect(Margin, Margin, Width - 1, Height - 1), ProbeFill);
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
    return Mask;
}

// Mask's rows as blend masks, for each of the four shifts.
void BuildBlend(TShapeMask& Mask) {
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
}

TShapeMask RenderShape(TShapeKind Kind, int Width, int Height) {
    TShapeMask Mask = CoveredRows(Kind, Width, Height);
    if (Mask.Exact) {
        BuildBlend(Mask);
    }
    return Mask;
}

} // namespace

void PaintShape(QPainter& Painter, TShapeKind Kind, const QRect& Outline, QRgb Fill) {
    Painter.setPen(QPen(QColor(PenRgb), 0));
    Painter.setBrush(QColor(Fill));
    if (Kind == TShapeKind::Ellipse) {
        Painter.drawEllipse(Outline);
    } else {
        Painter.drawRect(Outline);
    }
}

void TShapeMask::BlendInto(QRgb* To, long long Stride, int Shift, QRgb Fill) const {
    static_assert(PenRgb == 0xFF000000u, "the pen is the brush without its colour bits");
    const auto At = static_cast<std::size_t>(Shift);
    const long long Rows = Bottom - Top;
    const TFour* const Masks = Blend[At].data();
    const TFour FillFour = Splat(Fill);
    // The search's marks, 20 and 30 pixels wide, with their loops unrolled.
    switch (Quads[At]) {
    case 5:
        return BlendRows<5>(To, Stride, Rows, Masks, FillFour);
    case 6:
        return BlendRows<6>(To, Stride, Rows, Masks, FillFour);
    case 8:
        return BlendRows<8>(To, Stride, Rows, Masks, FillFour);
    case 9:
        return BlendRows<9>(To, Stride, Rows, Masks, FillFour);
    default:
        return BlendRows<0>(To, Stride, Rows, Masks, FillFour, Quads[At]);
    }
}

const TShapeMask& ShapeMask(TShapeKind Kind, int Width, int Height) {
    // The search alternates two sizes: each thread remembers the last mask of each kind, so that
    // it takes the lock only when a size changes. A mask never changes once made, and the map
    // never moves one, so what a thread remembers stays good while others add masks.
    thread_local std::array<const TShapeMask*, 2> Last{};
    thread_local std::array<std::pair<int, int>, 2> LastSize{};
    const std::size_t Slot = Kind == TShapeKind::Ellipse ? 1 : 0;
    if (Last[Slot] && LastSize[Slot] == std::pair(Width, Height)) {
        return *Last[Slot];
    }
    static std::mutex Lock;
    static std::map<std::tuple<TShapeKind, int, int>, TShapeMask> Masks;
    const std::scoped_lock Held(Lock);
    const auto [It, Inserted] = Masks.try_emplace({Kind, Width, Height});
    if (Inserted) {
        It->second = RenderShape(Kind, Width, Height);
    }
    Last[Slot] = &It->second;
    LastSize[Slot] = {Width, Height};
    return It->second;
}
