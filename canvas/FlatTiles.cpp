/*
 * Carries what is known of each tile's colour from one picture grid to the next when the size or
 * grid point changes, and drops that knowledge where the old pixels no longer settle it.
 */
#include "FlatTiles.h"

#include <algorithm>

void TFlatTiles::Regrid(QSize PictureSize, QPoint GridPoint, QRgb Fill) {
    const TTileGrid Old = Tiles;
    const TTileGrid New(PictureSize, GridPoint);
    if (New == Old) {
        return;
    }
    std::vector<QRgb> Known(New.Count(), Fill);
    if (New.Origin != Old.Origin && !Old.Size.isEmpty()) {
        std::fill(Known.begin(), Known.end(), Unknown);
    } else if (!Old.Size.isEmpty()) {
        // Tile (TX, TY) is the same cell in both grids; only its clipped part may have grown.
        for (long long TY = 0; TY < std::min(New.Rows, Old.Rows); ++TY) {
            for (long long TX = 0; TX < std::min(New.Columns, Old.Columns); ++TX) {
                const TTileGrid::TBox Was = Old.Box(Old.Index(TX, TY));
                if (Was.Width <= 0 || Was.Height <= 0) {
                    continue; // none of it was in the old picture
                }
                const std::size_t Tile = New.Index(TX, TY);
                const TTileGrid::TBox Is = New.Box(Tile);
                const QRgb Colour = Colours[Old.Index(TX, TY)];
                const bool Grew = Is.Width != Was.Width || Is.Height != Was.Height;
                // A tile clipped by the old edge, say 10 pixels wide and now 20, gained pixels
                // that count as Fill, so its colour stands only if it was Fill. A box that shrank
                // is treated alike.
                Known[Tile] = !Grew || Colour == Fill ? Colour : Unknown;
            }
        }
    }
    Tiles = New;
    Colours = std::move(Known);
}

void TFlatTiles::ForgetAll() {
    std::fill(Colours.begin(), Colours.end(), Unknown);
}
