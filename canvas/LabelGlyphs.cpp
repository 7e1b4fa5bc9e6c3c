/*
 * Draws short labels from glyph pixels captured once from QPainter. Measure finds the advance, the
 * pen fractions and the cell's rows; Capture records each character's ink at each fraction; Pack
 * turns that ink into row bits; Check compares the copies with painted text. They build on each
 * other's fields in that order, and Measure, Capture and Check report trouble through Fail, whose
 * reason Warn prints. WriteCell then writes a whole label four pixels at a time, or returns false
 * when the label does not suit the packed form.
 */
#include "LabelGlyphs.h"

#include "FourPixels.h"
#include "SystemColors.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <string>

namespace {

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
        GRIDPATH_UNROLL
        for (int q = 0; q < Quads - 1; ++q) {
            // Flip is cell colour XOR ink colour, so applying it yields the ink and masking it out
            // leaves the cell. Bits 0100110 give group 0 the pattern 6, ink in pixels 1 and 2, and
            // group 1 the pattern 2, ink in pixel 5.
            Store(To + 4 * q, Cell ^ (Flip & LaneMasks[Bits >> (4 * q) & 15]));
        }
        QRgb* const Last = To + 4 * (Quads - 1);
        const TFour Value = Cell ^ (Flip & LaneMasks[Bits >> (4 * (Quads - 1)) & 15]);
        Store(Last, (Load(Last) & Beyond) | (Value & ~Beyond));
    }
}

QString FromUtf8(std::string_view Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

void PaintLabel(QPainter& Painter, const QFont& Font, QPoint TopLeft, const QString& Text,
                std::optional<QRgb> Cell) {
    Painter.setFont(Font);
    Painter.setPen(QColor(ShownColor(clWindowText)));
    if (Cell) {
        Painter.setBackgroundMode(Qt::OpaqueMode);
        Painter.setBackground(QColor(*Cell));
    }
    // drawText takes a point on the baseline, hence the ascent, which must be read after setFont.
    // The painter is left with the font, pen and background set here.
    Painter.drawText(TopLeft + QPoint(0, Painter.fontMetrics().ascent()), Text);
}

void TLabelGlyphs::Warn() const {
    const QFontInfo Shown(Font);
    qWarning("Labels are drawn without the glyph cache, more slowly: %s. Font \"%s\" at %d px "
             "(asked for \"%s\"); please report this with the font's name.",
             qUtf8Printable(Failure), qUtf8Printable(Shown.family()), Shown.pixelSize(),
             qUtf8Printable(Font.families().join(QStringLiteral(", "))));
}

bool TLabelGlyphs::Fail(const QString& Why) {
    Failure = Why;
    return false;
}

bool TLabelGlyphs::Measure() {
    // Capture files Ink by position in LabelChars while WriteCell looks glyphs up by LabelIndex,
    // so the two orders must agree.
    static_assert(LabelIndex('7') == LabelChars.find('7') &&
                  LabelIndex('-') == LabelChars.find('-'));
    // PaintLabel draws in the window text colour but the glyphs are captured in PenRgb; were they
    // different, painted and copied labels could not match.
    if (ShownColor(clWindowText) != PenRgb) {
        return Fail(QStringLiteral("the window text is not the pen's black"));
    }
    QImage Scratch(4 * Margin, 4 * Margin, QImage::Format_RGB32);
    const QFontMetricsF Metrics = [&] {
        QPainter Painter(&Scratch);
        Painter.setFont(Font);
        Ascent = Painter.fontMetrics().ascent();
        return QFontMetricsF(Painter.fontMetrics());
    }();
    for (const char C : LabelChars) {
        const qreal Advance = Metrics.horizontalAdvance(QLatin1Char(C)) * 64;
        // The pen is tracked in whole 64ths of a pixel with one step for all characters: 7.125
        // pixels gives 456, and a fractional result or a second, different advance is refused.
        if (Advance != static_cast<int>(Advance) || (Advance64 != 0 && Advance != Advance64)) {
            return Fail(QStringLiteral("the label characters' advance is not one number of 1/64 "
                                       "pixel"));
        }
        Advance64 = static_cast<int>(Advance);
    }
    if (Advance64 <= 0) {
        return Fail(QStringLiteral("the label characters do not advance"));
    }
    // An advance of 456 has lowest set bit 8, so the pen's fraction is always a multiple of 8/64
    // and 8 phases cover it. A whole-pixel advance such as 448 gives 0 here, which becomes 64 and
    // leaves a single phase.
    PhaseStep = Advance64 & -Advance64 & 63; // lowest set bit: the pen's steps modulo a pixel
    if (PhaseStep == 0) {
        PhaseStep = 64;
    }
    Phases = 64 / PhaseStep;
    if (Phases > MaxPhases) {
        return Fail(QStringLiteral("the advance has %1 pen fractions, more than %2")
                        .arg(Phases)
                        .arg(MaxPhases));
    }
    Side = 2 * Margin + 2 * ((Advance64 >> 6) + 1) + 2 * Ascent;
    MeasureCell();
    return true;
}

// Finds the cell's rows from the pixels QPainter fills behind a "0": a row with any ProbeFill in
// it belongs to the cell. Top and Bottom are relative to the label's top left, Bottom excluded.
void TLabelGlyphs::MeasureCell() {
    QImage Scratch(Side, Side, QImage::Format_RGB32);
    Scratch.fill(ProbeBackground);
    PaintText(Scratch, "0");
    Top = Side;
    for (int y = 0; y < Side; ++y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Scratch.constScanLine(y));
        if (std::find(Row, Row + Side, ProbeFill) != Row + Side) {
            Top = std::min(Top, y - Margin);
            Bottom = y - Margin + 1;
        }
    }
}

bool TLabelGlyphs::Capture() {
    QImage Scratch(Side, Side, QImage::Format_RGB32);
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
                    if (Pixel != PenRgb) {
                        return Fail(QStringLiteral("\"%1\" has blended ink").arg(LabelChars[c]));
                    }
                    // Ink on the outermost pixels may have been cut off by the image, so the
                    // capture cannot be taken as complete.
                    if (x == 0 || y == 0 || x == Side - 1 || y == Side - 1) {
                        return Fail(QStringLiteral("\"%1\" may reach beyond its scratch image")
                                        .arg(LabelChars[c]));
                    }
                    Ink[c][static_cast<std::size_t>(Phase)].push_back({x - Margin, y - Margin});
                }
            }
        }
    }
    return true;
}

void TLabelGlyphs::Pack() {
    FitsCell = Bottom - Top <= MaxCellRows;
    for (std::size_t c = 0; c < Ink.size(); ++c) {
        for (std::size_t Phase = 0; Phase < Ink[c].size(); ++Phase) {
            for (const TInk& Pixel : Ink[c][Phase]) {
                InkLeft = std::min(InkLeft, Pixel.dX);
                InkTop = std::min(InkTop, Pixel.dY);
                InkRight = std::max(InkRight, Pixel.dX + 1);
                InkBottom = std::max(InkBottom, Pixel.dY + 1);
                if (!FitsCell || Pixel.dX < 0 || Pixel.dX >= 32 || Pixel.dY < Top ||
                    Pixel.dY >= Bottom) {
                    // One pixel outside the 32 columns or the cell's rows rules out the packed
                    // form for the whole font, but the loop goes on, since the ink bounds must
                    // still take in every pixel.
                    FitsCell = false;
                    continue;
                }
                RowBits[c][Phase][static_cast<std::size_t>(Pixel.dY - Top)] |= 1u << Pixel.dX;
                InkWidth[c][Phase] = std::max(InkWidth[c][Phase], Pixel.dX + 1);
            }
        }
    }
}

bool TLabelGlyphs::Check() {
    // Every character at every pen fraction, and cells of odd and even lengths.
    std::string Every;
    for (int i = 0; i < Phases; ++i) {
        Every += LabelChars;
    }
    for (const std::string& Text : {Every, std::string("7"), std::string("42"), std::string("-15"),
                                    std::string("1999"), std::string("2147483647")}) {
        const int Width = 2 * Margin + CellWidth(Text.size()) + Side;
        QImage Painted(Width, Side, QImage::Format_RGB32);
        Painted.fill(ProbeBackground);
        // Both copies are taken before PaintText draws, so all three images start as plain
        // background and a stray write outside the cell shows up as a difference.
        QImage Copied = Painted;
        QImage Written = Painted;
        PaintText(Painted, Text);
        CopyText(Copied, Text);
        if (Painted != Copied) {
            return Fail(QStringLiteral("the glyphs copied differ from QPainter's drawing of \"%1\"")
                            .arg(FromUtf8(Text)));
        }
        if (WriteCell(Text, ProbeFill, PenRgb,
                      reinterpret_cast<QRgb*>(Written.scanLine(Margin + Top)) + Margin,
                      Written.bytesPerLine() / 4) &&
            Painted != Written) {
            // A mismatch here only switches WriteCell off, unlike one in CopyText, which fails the
            // whole check.
            FitsCell = false;
        }
    }
    return true;
}

void TLabelGlyphs::PaintText(QImage& Scratch, std::string_view Text) const {
    QPainter Painter(&Scratch);
    PaintLabel(Painter, Font, QPoint(Margin, Margin), FromUtf8(Text), ProbeFill);
}

void TLabelGlyphs::CopyText(QImage& Scratch, std::string_view Text) const {
    for (int y = Margin + Top; y < Margin + Bottom; ++y) {
        auto* Row = reinterpret_cast<QRgb*>(Scratch.scanLine(y));
        std::fill_n(Row + Margin, CellWidth(Text.size()), ProbeFill);
    }
    ForEachInk(Text, [&](int X, int Y) { Scratch.setPixel(Margin + X, Margin + Y, PenRgb); });
}

// Pixels are read and written in whole groups of four, so each row at To needs room for the width
// rounded up to a multiple of 4. When this returns false, nothing has been written.
bool TLabelGlyphs::WriteCell(std::string_view Text, QRgb Cell, QRgb InkColor, QRgb* To,
                             long long Stride) const {
    const int Width = CellWidth(Text.size());
    if (!FitsCell || Text.empty() || Width > 60) {
        return false;
    }
    // The ink of each cell row as bits from the left edge; 60 pixels fit in 64 bits.
    const int Rows = Bottom - Top;
    std::array<std::uint64_t, MaxCellRows> RowInk;
    std::fill_n(RowInk.begin(), Rows, 0);
    long long Pen64 = 0;
    for (const char C : Text) {
        const std::size_t Char = LabelIndex(C);
        // With an advance of 456 and a PhaseStep of 8, the third character has its pen at 912:
        // whole pixel 14 and remainder 16, which is phase 2. The division is exact because
        // PhaseStep divides the advance.
        const auto Phase = static_cast<std::size_t>((Pen64 & 63) / PhaseStep);
        const int Origin = static_cast<int>(Pen64 >> 6);
        // Also keeps the shift below from losing ink, as no glyph then reaches past bit 59.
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
    const TFour Flip = Splat(Cell ^ InkColor);
    const int Quads = (Width + 3) / 4;
    // Marks the lanes of the last group that lie past the cell. A width of 14 takes 4 groups, the
    // last starting at 12 with 2 pixels inside, so lanes 2 and 3 are kept; a width of 16 keeps
    // none.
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
    // Other widths, those of 4 groups included, pass their count at run time, which Fixed = 0
    // leaves in force.
    default:
        WriteLabelRows<0>(To, Stride, Rows, RowInk.data(), CellFour, Flip, Beyond, Quads);
        break;
    }
    return true;
}
