#pragma once

#include "Canvas.h"
#include "Points.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The grid points of a box, on the 30-pixel lattice through one grid point, and which of them
// are blocked: read once from a picture, so that searches run on it never read pixels again.
class TBlockedGrid {
public:
    // The lattice points through Origin within Min..Max (canvas pixels, both corners included),
    // each blocked exactly when Canvas shows pure black there; points under controls and outside
    // the window read as clInvalid there and so are free. Origin itself is never read: it is the
    // start, which a search never tests.
    TBlockedGrid(const TCanvas& Canvas, TPoint Origin, TPoint Min, TPoint Max);

    // The box holding the client area (0, 0)..(Width-1, Height-1) and every point of Listed,
    // grown by one grid step on every side, as its two corners.
    struct TBox {
        TPoint Min;
        TPoint Max;
    };
    static TBox BoxAround(int Width, int Height, const std::vector<TPoint>& Listed);
    // How many points of the lattice through Origin Box holds, without reading any.
    static long long PointsIn(TPoint Origin, TBox Box);
    // The grid of BoxAround's box on the lattice through Origin.
    static TBlockedGrid AroundClientArea(const TCanvas& Canvas, TPoint Origin, int Width,
                                         int Height, const std::vector<TPoint>& Listed);

    int Columns() const { return Cols; }
    int Rows() const { return RowCount; }
    std::size_t Count() const { return Blocked.size(); }
    // The box's corner grid points, in canvas pixels.
    TPoint TopLeft() const { return Corner; }
    TPoint BottomRight() const;
    // Whether P is one of the box's grid points.
    bool bHolds(TPoint P) const;
    // P's index, for a point bHolds.
    std::size_t IndexOf(TPoint P) const;
    // The point at Index.
    TPoint PointOf(std::size_t Index) const;
    // Whether the point at Index is blocked.
    bool bBlocked(std::size_t Index) const { return Blocked[Index] != 0; }

private:
    TPoint Corner;
    int Cols = 0;
    int RowCount = 0;
    std::vector<std::uint8_t> Blocked;
};
