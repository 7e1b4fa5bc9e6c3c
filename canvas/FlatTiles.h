#pragma once

#include "TileGrid.h"

#include <QRgb>
#include <cstddef>
#include <vector>

// Which tiles of a picture are known to be of one colour, and of which: kept up to date by every
// write to the picture, so that saving a tile's pre-image can skip reading its pixels. Unknown
// says nothing of a tile; it may still be of one colour.
class TFlatTiles {
public:
    // No real pixel is 0: the picture's pixels are opaque.
    static constexpr QRgb Unknown = 0;

    // The grid of a picture of the given size and grid point, every tile known to be Fill; a
    // picture that was already there keeps what was known of it when the grid is the same, and
    // of a tile it shares with the grown part, only that it is Fill. A moved grid knows nothing.
    void Regrid(QSize PictureSize, QPoint GridPoint, QRgb Fill);
    const TTileGrid& Grid() const { return Tiles; }
    // The colour of the tile, or Unknown.
    QRgb Colour(std::size_t Tile) const { return Colours[Tile]; }
    // The tile is now of one colour, or Unknown.
    void Set(std::size_t Tile, QRgb Colour) { Colours[Tile] = Colour; }
    // Before a write to the box of picture pixels (Right and Bottom excluded, within the picture).
    void Forget(long long Left, long long Top, long long Right, long long Bottom) {
        if (Left < Right && Top < Bottom) {
            Tiles.ForEachTile(Left, Top, Right, Bottom,
                              [this](std::size_t Tile) { Colours[Tile] = Unknown; });
        }
    }
    // Forgets every tile.
    void ForgetAll();

private:
    TTileGrid Tiles;
    std::vector<QRgb> Colours; // by tile index
};
