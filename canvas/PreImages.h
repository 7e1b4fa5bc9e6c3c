#pragma once

#include "FlatTiles.h"
#include "TileGrid.h"

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels a picture held before a run of drawing, kept tile by tile: each tile of the picture
// is saved the first time something is about to change it, so the cost follows what the drawing
// touches, never the picture's size. A tile of one colour, as most of an untouched window is, is
// kept as that colour alone, and one the picture knows to be of one colour is not even read.
class TPreImages {
public:
    static constexpr int TileSide = TTileGrid::TileSide;

    // Forgets every saved tile and starts over on a picture of the given size, whose grid points
    // lie at GridPoint plus multiples of TileSide, in picture coordinates.
    void Begin(QSize PictureSize, QPoint GridPoint);
    // Saves every tile of the box (picture pixels, Right and Bottom excluded, within the picture)
    // not saved since Begin, from the picture's pixels Bits, Stride pixels a row, or from Known,
    // which is on the same grid, where it knows the tile's colour.
    void Save(const QRgb* Bits, long long Stride, long long Left, long long Top, long long Right,
              long long Bottom, const TFlatTiles& Known) {
        Grid.ForEachTile(Left, Top, Right, Bottom, [&](std::size_t Tile) {
            if (!Saved[Tile]) {
                if (const QRgb Colour = Known.Colour(Tile); Colour != TFlatTiles::Unknown) {
                    Saved[Tile] = 1;
                    Tiles.push_back({static_cast<std::uint32_t>(Tile), true, Colour, 0, 0});
                    ++Unread;
                } else {
                    SaveTile(Bits, Stride, Tile);
                }
            }
        });
    }
    // Writes every saved tile back into Bits, a picture of the size given to Begin, and tells
    // Known, when it is on the same grid, which of them are now of one colour.
    void PutBack(QRgb* Bits, long long Stride, TFlatTiles& Known) const;
    // The picture size given to Begin.
    QSize PictureSize() const { return Grid.Size; }
    // The tiles as Begin cut the picture.
    const TTileGrid& TileGrid() const { return Grid; }
    // How many tiles are saved.
    std::size_t Count() const { return Tiles.size(); }
    // How many of them are kept as one colour.
    std::size_t FlatCount() const;
    // How many of them were known to be of one colour, and so saved without reading a pixel.
    std::size_t UnreadCount() const { return Unread; }
    // The heap memory held, in bytes.
    std::size_t Bytes() const;

private:
    void SaveTile(const QRgb* Bits, long long Stride, std::size_t Tile);

    // A saved tile: one colour, or its pixels at an offset into one of the chunks.
    struct TTile {
        std::uint32_t Index = 0;
        bool bFlat = false;
        QRgb Colour = 0;         // when flat
        std::uint32_t Chunk = 0; // otherwise: its box's pixels, row by row, in Chunks[Chunk]
        std::uint32_t Offset = 0;
    };

    // The saved pixels live in chunks of this many, each reserved once and kept by Begin, so that
    // saving never moves what was saved and the memory held is what is kept, give or take one
    // chunk: a growing vector would copy everything at each doubling and hold up to twice it.
    static constexpr std::size_t ChunkPixels = 64 * TileSide * TileSide;
    // The chunk with room for Count more pixels.
    std::vector<QRgb>& ChunkWithRoom(std::size_t Count);

    TTileGrid Grid;
    std::size_t Unread = 0;
    std::vector<std::uint8_t> Saved; // by tile index: 1 once saved
    std::vector<TTile> Tiles;        // in saving order
    std::vector<std::vector<QRgb>> Chunks;
    std::size_t ChunksInUse = 0;
};
