#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels a picture held before a run of drawing, kept tile by tile: each tile of the picture
// is saved the first time something is about to change it, so the cost follows what the drawing
// touches, never the picture's size. A tile of one colour, as most of an untouched window is, is
// kept as that colour alone.
class TPreImages {
public:
    // Tiles are the grid's 30-pixel cells centred on its points, so that a disc or a square of
    // the search lies in one tile and a label reaches at most into the next.
    static constexpr int TileSide = 30;

    // Forgets every saved tile and starts over on a picture of the given size, whose grid points
    // lie at GridPoint plus multiples of TileSide, in picture coordinates.
    void Begin(QSize PictureSize, QPoint GridPoint);
    // Saves every tile of the box (picture pixels, Right and Bottom excluded, within the picture)
    // not saved since Begin, from the picture's pixels Bits, Stride pixels a row.
    void Save(const QRgb* Bits, long long Stride, long long Left, long long Top, long long Right,
              long long Bottom) {
        const long long TileTop = (Top - Origin.y()) / TileSide;
        const long long TileBottom = (Bottom - 1 - Origin.y()) / TileSide;
        const long long TileLeft = (Left - Origin.x()) / TileSide;
        const long long TileRight = (Right - 1 - Origin.x()) / TileSide;
        for (long long TY = TileTop; TY <= TileBottom; ++TY) {
            for (long long TX = TileLeft; TX <= TileRight; ++TX) {
                const std::size_t Tile = static_cast<std::size_t>(TY * Columns + TX);
                if (!Saved[Tile]) {
                    SaveTile(Bits, Stride, Tile);
                }
            }
        }
    }
    // Writes every saved tile back into Bits, a picture of the size given to Begin.
    void PutBack(QRgb* Bits, long long Stride) const;
    // The picture size given to Begin.
    QSize PictureSize() const { return Size; }
    // How many tiles are saved.
    std::size_t Count() const { return Tiles.size(); }
    // How many of them are kept as one colour.
    std::size_t FlatCount() const;
    // The heap memory held, in bytes.
    std::size_t Bytes() const;

private:
    // The tile's pixel box within the picture.
    struct TBox {
        long long Left = 0;
        long long Top = 0;
        long long Width = 0;
        long long Height = 0;
    };
    TBox TileBox(std::size_t Tile) const;
    void SaveTile(const QRgb* Bits, long long Stride, std::size_t Tile);

    // A saved tile: one colour, or its pixels at an offset into Pixels.
    struct TTile {
        std::uint32_t Index = 0;
        bool bFlat = false;
        QRgb Colour = 0;        // when flat
        std::size_t Offset = 0; // otherwise: TileSide * TileSide pixels, row by row
    };

    QSize Size;
    QPoint Origin; // the top-left corner of tile 0, within one tile above and left of the picture
    long long Columns = 0;
    std::vector<std::uint8_t> Saved; // by tile index: 1 once saved
    std::vector<TTile> Tiles;        // in saving order
    std::vector<QRgb> Pixels;
};
