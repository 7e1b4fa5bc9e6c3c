/*
 * Turns a picture into a grid of free and blocked cells, 30 pixels apart and aligned on a given
 * origin. A box's corners are rounded inwards to the lattice, and the constructor then reads one
 * pixel for each point but the origin. Cells are stored row by row from Corner, and the index
 * conversions must agree with that order.
 */
#include "BlockedGrid.h"

#include <algorithm>

namespace {

// The lattice coordinate through Origin nearest to A from above (Up) or below.
std::int64_t OnLattice(std::int64_t A, std::int64_t Origin, bool Up) {
    // Division truncates towards zero, so Q already lies on Origin's side of A, and only rounding
    // away from Origin needs a step. With Origin 10 and A 0, up gives 10 and down gives -20.
    std::int64_t Q = (A - Origin) / 30;
    const std::int64_t R = (A - Origin) % 30;
    if (R != 0 && Up && A > Origin) {
        ++Q;
    }
    if (R != 0 && !Up && A < Origin) {
        --Q;
    }
    return Origin + 30 * Q;
}

} // namespace

TBlockedGrid::TBlockedGrid(const TCanvas& Canvas, TPoint Origin, TPoint Min, TPoint Max) {
    const std::int64_t Left = OnLattice(Min.X, Origin.X, true);
    const std::int64_t Top = OnLattice(Min.Y, Origin.Y, true);
    const std::int64_t Right = OnLattice(Max.X, Origin.X, false);
    const std::int64_t Bottom = OnLattice(Max.Y, Origin.Y, false);
    Corner = {static_cast<std::int32_t>(Left), static_cast<std::int32_t>(Top)};
    // A box between two lattice lines makes Right less than Left, hence no columns; 10 to 70 gives
    // three.
    Cols = Right < Left ? 0 : static_cast<int>((Right - Left) / 30 + 1);
    RowCount = Bottom < Top ? 0 : static_cast<int>((Bottom - Top) / 30 + 1);
    Blocked.assign(static_cast<std::size_t>(Cols) * static_cast<std::size_t>(RowCount), 0);
    for (std::size_t i = 0; i < Blocked.size(); ++i) {
        const TPoint P = PointOf(i);
        if (!(P == Origin)) {
            Blocked[i] = Canvas.GetPixel(P.X, P.Y) == clBlack ? 1 : 0;
        }
    }
}

TBlockedGrid::TBox TBlockedGrid::BoxAround(int Width, int Height,
                                           const std::vector<TPoint>& Listed) {
    TPoint Min{0, 0};
    TPoint Max{Width - 1, Height - 1};
    for (const TPoint P : Listed) {
        Min = {std::min(Min.X, P.X), std::min(Min.Y, P.Y)};
        Max = {std::max(Max.X, P.X), std::max(Max.Y, P.Y)};
    }
    return {{Min.X - 30, Min.Y - 30}, {Max.X + 30, Max.Y + 30}};
}

// Must round as the constructor does, so that the result equals Count() of a grid built from the
// same box.
long long TBlockedGrid::PointsIn(TPoint Origin, TBox Box) {
    const std::int64_t Left = OnLattice(Box.Min.X, Origin.X, true);
    const std::int64_t Top = OnLattice(Box.Min.Y, Origin.Y, true);
    const std::int64_t Right = OnLattice(Box.Max.X, Origin.X, false);
    const std::int64_t Bottom = OnLattice(Box.Max.Y, Origin.Y, false);
    if (Right < Left || Bottom < Top) {
        return 0;
    }
    return ((Right - Left) / 30 + 1) * ((Bottom - Top) / 30 + 1);
}

TBlockedGrid TBlockedGrid::AroundClientArea(const TCanvas& Canvas, TPoint Origin, int Width,
                                            int Height, const std::vector<TPoint>& Listed) {
    const TBox Box = BoxAround(Width, Height, Listed);
    return TBlockedGrid(Canvas, Origin, Box.Min, Box.Max);
}

TPoint TBlockedGrid::BottomRight() const {
    return {Corner.X + 30 * (Cols - 1), Corner.Y + 30 * (RowCount - 1)};
}

bool TBlockedGrid::bHolds(TPoint P) const {
    const std::int64_t DX = static_cast<std::int64_t>(P.X) - Corner.X;
    const std::int64_t DY = static_cast<std::int64_t>(P.Y) - Corner.Y;
    // The sign tests are needed because -30 also leaves remainder 0 and its quotient -1 is below
    // Cols.
    return DX >= 0 && DY >= 0 && DX % 30 == 0 && DY % 30 == 0 && DX / 30 < Cols &&
           DY / 30 < RowCount;
}

std::size_t TBlockedGrid::IndexOf(TPoint P) const {
    // With Corner (-20, -20) and 24 columns, (10, 40) is row 2, column 1: index 49.
    return static_cast<std::size_t>((P.Y - Corner.Y) / 30) * static_cast<std::size_t>(Cols) +
           static_cast<std::size_t>((P.X - Corner.X) / 30);
}

TPoint TBlockedGrid::PointOf(std::size_t Index) const {
    // Cols is a divisor below, so the grid must not be empty; the constructor's loop then never
    // runs.
    const auto C = static_cast<std::size_t>(Cols);
    return {Corner.X + static_cast<std::int32_t>(30 * (Index % C)),
            Corner.Y + static_cast<std::int32_t>(30 * (Index / C))};
}
