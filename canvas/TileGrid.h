#pragma once

#include <QPoint>
#include <QSize>
#include <algorithm>
#include <cstddef>

// The picture cut into tiles: the grid's 30-pixel cells centred on its points, so that a disc or
// a square of the search lies in one tile and a label reaches at most into the next.
struct TTileGrid {
    static constexpr int TileSide = 30;

    // A tile's pixel box within the picture, clipped to it.
    struct TBox {
        long long Left = 0;
        long long Top = 0;
        long long Width = 0;
        long long Height = 0;
    };

    QSize Size;
    QPoint Origin; // the top-left corner of tile 0, within one tile above and left of the picture
    long long Columns = 0;
    long long Rows = 0;

    TTileGrid() = default;
    // The tiles of a picture of the given size whose grid points lie at GridPoint plus multiples
    // of TileSide, in picture coordinates.
    TTileGrid(QSize PictureSize, QPoint GridPoint)
        : Size(PictureSize)
        , Origin(Corner(GridPoint.x()), Corner(GridPoint.y()))
        , Columns((PictureSize.width() - Origin.x() + TileSide - 1) / TileSide)
        , Rows((PictureSize.height() - Origin.y() + TileSide - 1) / TileSide) {}

    std::size_t Count() const { return static_cast<std::size_t>(Columns * Rows); }
    // The tile column or row holding picture column X or row Y.
    long long Column(long long X) const { return (X - Origin.x()) / TileSide; }
    long long Row(long long Y) const { return (Y - Origin.y()) / TileSide; }
    std::size_t Index(long long Column, long long Row) const {
        return static_cast<std::size_t>(Row * Columns + Column);
    }
    TBox Box(std::size_t Tile) const {
        const long long Left = Origin.x() + static_cast<long long>(Tile) % Columns * TileSide;
        const long long Top = Origin.y() + static_cast<long long>(Tile) / Columns * TileSide;
        const long long L = std::max(0LL, Left);
        const long long T = std::max(0LL, Top);
        return {L, T, std::min<long long>(Left + TileSide, Size.width()) - L,
                std::min<long long>(Top + TileSide, Size.height()) - T};
    }
    // Calls Visit with the index of every tile that the box of picture pixels (Right and Bottom
    // excluded, non-empty, within the picture) touches.
    template <class VisitFn>
    void ForEachTile(long long Left, long long Top, long long Right, long long Bottom,
                     VisitFn Visit) const {
        const long long TileRight = Column(Right - 1);
        const long long TileBottom = Row(Bottom - 1);
        for (long long TY = Row(Top); TY <= TileBottom; ++TY) {
            for (long long TX = Column(Left); TX <= TileRight; ++TX) {
                Visit(Index(TX, TY));
            }
        }
    }

    friend bool operator==(const TTileGrid& A, const TTileGrid& B) {
        return A.Size == B.Size && A.Origin == B.Origin;
    }

private:
    // The tile corner half a pitch above and left of a grid point, brought into -TileSide..-1.
    static int Corner(int Point) {
        const int Mod = ((Point - TileSide / 2) % TileSide + TileSide) % TileSide;
        return Mod - TileSide;
    }
};
