#pragma once

#include "FlatTiles.h"
#include "TileGrid.h"

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

// The surface's record of what a run of drawing changed: the pixels each tile it wrote held
// before, kept tile by tile, that the replay of a click and the undo history both put back (they
// share one record of a click). Each tile of the picture is saved the first time something is
// about to change it, so the cost follows what the drawing touches, never the picture's size. A
// tile of one colour, as most of an untouched window is, is kept as that colour alone, and one the
// picture knows to be of one colour is not even read.
class TChangedTiles {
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
            if (Slot[Tile] == 0) {
                if (Untouched && (*Untouched)[Tile]) {
                    (*Untouched)[Tile] = 0;
                    Add({static_cast<std::uint32_t>(Tile), TKept::AsBase, 0, 0, 0});
                } else if (const QRgb Colour = Known.Colour(Tile); Colour != TFlatTiles::Unknown) {
                    Add({static_cast<std::uint32_t>(Tile), TKept::Flat, Colour, 0, 0});
                    ++Unread;
                } else {
                    SaveTile(Bits, Stride, Tile);
                }
            }
        });
    }
    // As Begin, on Base's picture and grid, for a run of drawing that follows the one Base kept
    // and draws on none but its tiles: a tile Untouched marks (by tile index) is kept as Base
    // holds it, at no cost, and unmarked, so that of the sets begun over one Base in turn only the
    // first to touch a tile defers to it. Base and Untouched must outlive every use of this set.
    void BeginOver(const TChangedTiles& Base, std::vector<std::uint8_t>& Untouched);
    // Begins afresh on Which's picture and grid and saves every tile Which holds, from Bits and
    // Known as Save does. The picture is read in its rows' order, a band of tiles at a time, and
    // the rows of a band's tiles are kept side by side, as they lie in the picture.
    void SaveTilesOf(const TChangedTiles& Which, const QRgb* Bits, long long Stride,
                     const TFlatTiles& Known);
    // Whether the tile is saved.
    bool Holds(std::size_t Tile) const { return Slot[Tile] != 0; }
    // Writes every saved tile back into Bits, a picture of the size given to Begin, and tells
    // Known, when it is on the same grid, which of them are now of one colour. The rows go out in
    // the picture's order, whatever order the tiles were saved in: a tile's rows lie a whole
    // picture row apart, and written tile by tile they would each cost a cache miss of their own.
    void PutBack(QRgb* Bits, long long Stride, TFlatTiles& Known) const;
    // As Into.SaveTilesOf(*this, ...) from SavingKnown and then PutBack, in one pass: each band
    // of tiles is saved into Into and then written back while its rows are still in the cache.
    void ExchangeInto(TChangedTiles& Into, QRgb* Bits, long long Stride, TFlatTiles& Known,
                      const TFlatTiles& SavingKnown) const;
    // The picture size given to Begin.
    QSize PictureSize() const { return Grid.Size; }
    // The tiles as Begin cut the picture.
    const TTileGrid& TileGrid() const { return Grid; }
    // How many tiles are saved.
    std::size_t Count() const { return Tiles.size(); }
    // How many of them are kept as one colour.
    std::size_t FlatCount() const;
    // How many of them are kept as the Base of BeginOver holds them.
    std::size_t AsBaseCount() const;
    // How many of them were known to be of one colour, and so saved without reading a pixel.
    std::size_t UnreadCount() const { return Unread; }
    // The heap memory held, in bytes.
    std::size_t Bytes() const;
    // Gives back the room reserved for tiles not saved, for a set that is kept long and added to
    // no more until Begin.
    void Compact();

private:
    void SaveTile(const QRgb* Bits, long long Stride, std::size_t Tile);
    // Saves Count tiles from Order, in increasing index order, from Bits or from Known.
    void SaveInOrder(const std::uint32_t* Order, std::size_t Count, const QRgb* Bits,
                     long long Stride, const TFlatTiles& Known);
    // PutBack, saving each band into Saving, when set, from SavingKnown first.
    void PutBackSaving(QRgb* Bits, long long Stride, TFlatTiles& Known, TChangedTiles* Saving,
                       const TFlatTiles& SavingKnown) const;
    // Saves Tiles, tiles of one band and not known to be of one colour, left to right, their rows
    // side by side in one chunk.
    void SaveBand(const QRgb* Bits, long long Stride, const std::vector<std::uint32_t>& Tiles);

    enum class TKept : std::uint8_t { Flat, Pixels, AsBase };
    // A saved tile: one colour, its pixels at an offset into one of the chunks, or as Base has it.
    struct TTile {
        std::uint32_t Index = 0;
        TKept Kept = TKept::Flat;
        QRgb Colour = 0;         // when flat
        std::uint32_t Chunk = 0; // with pixels: its box's pixels, row by row, in Chunks[Chunk]
        std::uint32_t Offset = 0;
        std::uint32_t RowStride = 0; // pixels from the start of one of its rows to the next
    };
    void Add(const TTile& Tile) {
        Tiles.push_back(Tile);
        Slot[Tile.Index] = static_cast<std::uint32_t>(Tiles.size());
    }
    void Begin(const TTileGrid& New);

    // The saved pixels live in chunks of this many, each reserved once and kept by Begin, so that
    // saving never moves what was saved and the memory held is what is kept, give or take one
    // chunk: a growing vector would copy everything at each doubling and hold up to twice it.
    static constexpr std::size_t ChunkPixels = 64 * TileSide * TileSide;
    // The chunk with room for Count more pixels.
    std::vector<QRgb>& ChunkWithRoom(std::size_t Count);

    TTileGrid Grid;
    std::size_t Unread = 0;
    std::vector<std::uint32_t> Slot; // by tile index: 0, or one past its place in Tiles
    std::vector<TTile> Tiles;        // in saving order
    std::vector<std::vector<QRgb>> Chunks;
    std::size_t ChunksInUse = 0;
    const TChangedTiles* Base = nullptr;
    std::vector<std::uint8_t>* Untouched = nullptr;
};
