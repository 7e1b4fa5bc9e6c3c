#pragma once

#include <QFont>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QImage;
class QPainter;

// Draws Text with its top-left corner at TopLeft as the surface shows text: in Font and the window
// text's colour, on an opaque cell in Cell's colour when one is given. The surface's QPainter
// fallback and the glyphs' self-check both draw labels this way.
void PaintLabel(QPainter& Painter, const QFont& Font, QPoint TopLeft, const QString& Text,
                std::optional<QRgb> Cell = std::nullopt);

// A font's label characters as QPainter sets them with an opaque background: a cell from the
// text's top-left corner, as wide as the rounded sum of the advances and one line high, filled
// with the brush; then each glyph's ink at its pen position. The advance is fractional (5.5
// pixels for the window font), and QPainter floors a glyph's position, so the ink is kept per
// character and per fraction of the pen position. All of it is rendered by QPainter once and
// checked against QPainter's drawing of whole strings before it is used.
class TLabelGlyphs {
public:
    // Measures Font, captures its label glyphs and checks them. When a step fails the glyphs are
    // not Usable, and one warning naming the font and the failed step goes to the Qt log (stderr
    // by default), so that a user whose fonts defeat the cache can report it.
    explicit TLabelGlyphs(const QFont& Font)
        : TLabelGlyphs(Font, [](auto&) {}) {}

    // For tests of the self-check only, which bring their own fault: as above, but Tamper(Ink)
    // changes the captured ink before it is packed and checked, as a font that renders
    // differently would. Ink[c][p] lists the ink pixels ({dX, dY} from the pen position) of the
    // c-th label character ("0" first) at the p-th fraction of its pen position. The program
    // itself builds only the constructor above, whose Tamper does nothing.
    template <class TamperFn>
    TLabelGlyphs(const QFont& Font, TamperFn Tamper)
        : Font(Font) {
        if (!(Measure() && Capture() && (Tamper(Ink), Pack(), Check()))) {
            Warn();
        }
    }

    // Whether the glyphs passed every step; labels fall back to QPainter otherwise.
    bool Usable() const { return Failure.isEmpty(); }
    // Why the glyphs are not Usable; empty when they are.
    const QString& FailedStep() const { return Failure; }
    // Whether WriteCell can write cells; otherwise labels are copied ink pixel by ink pixel.
    bool WritesCells() const { return FitsCell; }

    // Whether Text can be drawn from the glyphs.
    bool Covers(std::string_view Text) const {
        return Usable() && std::all_of(Text.begin(), Text.end(),
                                       [](char C) { return LabelIndex(C) < LabelChars.size(); });
    }
    // The cell's columns from the text's left edge.
    int CellWidth(std::size_t Length) const {
        return static_cast<int>((static_cast<long long>(Length) * Advance64 + 32) >> 6);
    }
    // The cell's rows from the text's top, Bottom excluded.
    int CellTop() const { return Top; }
    int CellBottom() const { return Bottom; }
    // The box that Text's cell and ink cover, from its top-left corner, Right and Bottom excluded;
    // Text is not empty.
    std::array<long long, 4> Extent(std::string_view Text) const {
        const long long LastPen = static_cast<long long>(Text.size() - 1) * Advance64 >> 6;
        return {std::min(0, InkLeft), std::min(Top, InkTop),
                std::max<long long>(CellWidth(Text.size()), LastPen + InkRight),
                std::max(Bottom, InkBottom)};
    }

    // Writes Text's cell with its ink, four pixels to a step: pixels 0 to CellWidth - 1 of each
    // cell row, the first at To, the next Stride pixels further, reading and rewriting up to
    // three pixels more on the right. False, with nothing written, when some ink leaves the cell
    // or the cell is wider than 60 pixels.
    bool WriteCell(std::string_view Text, QRgb Cell, QRgb Ink, QRgb* To, long long Stride) const;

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
    // The characters of the search's labels.
    static constexpr std::string_view LabelChars = "0123456789-";
    // C's index in LabelChars, or LabelChars.size() for any other character.
    static constexpr std::size_t LabelIndex(char C) {
        return C >= '0' && C <= '9' ? static_cast<std::size_t>(C - '0')
               : C == '-'           ? 10
                                    : LabelChars.size();
    }

    static constexpr int Margin = 8;
    static constexpr int MaxPhases = 8;
    static constexpr int MaxCellRows = 32;

    // One pixel of a glyph's ink, from the glyph's pen position on the text's top row.
    struct TInk {
        int dX = 0;
        int dY = 0;
    };

    // The steps of construction, in order; each is false, with Failure set, when the glyphs
    // cannot be used. Measure: the ascent, the one advance of every label character, the pen
    // fractions it leads to and the cell's rows.
    bool Measure();
    // Each character's ink at each fraction of its pen position.
    bool Capture();
    // Both ways of copying against QPainter's drawing of whole strings; WriteCell is switched off
    // alone when only it differs.
    bool Check();
    // Measure's last part: the cell's rows, from one opaque character.
    void MeasureCell();
    // After Capture: the ink's extent, and its rows as bits for WriteCell where the ink fits the
    // cell.
    void Pack();
    // Records Why as the failed step and returns false.
    bool Fail(const QString& Why);
    // The one warning for glyphs that failed a step: the step, and the font asked for and shown.
    void Warn() const;

    // Draws Text at (Margin, Margin) on Scratch as the surface's QPainter fallback does.
    void PaintText(QImage& Scratch, std::string_view Text) const;
    // Draws Text at (Margin, Margin) on Scratch from the glyphs, pixel by pixel.
    void CopyText(QImage& Scratch, std::string_view Text) const;

    QString Failure; // empty while every step has passed
    QFont Font;
    int Ascent = 0;
    int Advance64 = 0;  // in 1/64 pixel, the same for every label character
    int PhaseStep = 64; // pen positions differ by multiples of this within a label
    int Phases = 1;     // 64 / PhaseStep
    int Side = 0;       // the scratch images' height, and the width one glyph needs
    int Top = 0;        // the cell's rows
    int Bottom = 0;
    // Where ink lies from a glyph's pen position, over every glyph; Right and Bottom excluded.
    int InkLeft = 0;
    int InkTop = 0;
    int InkRight = 0;
    int InkBottom = 0;
    std::array<std::array<std::vector<TInk>, MaxPhases>, LabelChars.size()> Ink;
    // The same ink per cell row as bits from the pen column, and how far right it reaches; only
    // when FitsCell: all ink lies in the cell's rows and within 32 pixels right of the pen.
    bool FitsCell = false;
    std::array<std::array<std::array<std::uint32_t, MaxCellRows>, MaxPhases>, LabelChars.size()>
        RowBits{};
    std::array<std::array<int, MaxPhases>, LabelChars.size()> InkWidth{};
};
