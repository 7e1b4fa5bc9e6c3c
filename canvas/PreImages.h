#pragma once

#include <QRgb>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pixels a picture held before a run of drawing, kept tile by tile: each tile of the picture
// is saved the first time something is about to write it, so the cost follows what the drawing
// touches, never the picture's size.
class TPreImages {
public:
    // Tiles are TileSide pixels square, aligned to the picture's top-left corner; 16 pixels make
    // one 64-byte line of each row.
    static constexpr int TileSide = 16;

    // Forgets every saved tile and starts over on a picture of the given size.
    void Begin(QSize PictureSize);
    // Saves every tile of the box (picture pixels, Right and Bottom excluded, within the picture)
    // not saved since Begin, from the picture's pixels Bits, Stride pixels a row.
    void Save(const QRgb* Bits, long long Stride, long long Left, long long Top, long long Right,
              long long Bottom) {
        const long long TileTop = Top / TileSide;
        const long long TileBottom = (Bottom - 1) / TileSide;
        const long long TileLeft = Left / TileSide;
        const long long TileRight = (Right - 1) / TileSide;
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
    // The heap memory held, in bytes.
    std::size_t Bytes() const;

private:
    void SaveTile(const QRgb* Bits, long long Stride, std::size_t Tile);
    // The tile's pixel box within the picture: left, top, width, height.
    void TileBox(std::size_t Tile, long long& Left, long long& Top, long long& Width,
                 long long& Height) const;

    QSize Size;
    long long Columns = 0;
    std::vector<std::uint8_t> Saved;  // by tile index: 1 once saved
    std::vector<std::uint32_t> Tiles; // the saved tiles' indexes, in saving order
    std::vector<QRgb> Pixels;         // their pixels, TileSide * TileSide a tile, row by row
};
