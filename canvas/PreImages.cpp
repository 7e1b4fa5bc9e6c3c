#include "PreImages.h"

#include <algorithm>

void TPreImages::Begin(QSize PictureSize) {
    const long long NewColumns = (PictureSize.width() + TileSide - 1) / TileSide;
    const long long Rows = (PictureSize.height() + TileSide - 1) / TileSide;
    if (PictureSize != Size) {
        Size = PictureSize;
        Columns = NewColumns;
        Saved.assign(static_cast<std::size_t>(Columns * Rows), 0);
    } else {
        // Clearing only what was saved keeps Begin as cheap as the last run was.
        for (const std::uint32_t Tile : Tiles) {
            Saved[Tile] = 0;
        }
    }
    Tiles.clear();
    Pixels.clear();
}

void TPreImages::TileBox(std::size_t Tile, long long& Left, long long& Top, long long& Width,
                         long long& Height) const {
    Left = static_cast<long long>(Tile) % Columns * TileSide;
    Top = static_cast<long long>(Tile) / Columns * TileSide;
    Width = std::min<long long>(TileSide, Size.width() - Left);
    Height = std::min<long long>(TileSide, Size.height() - Top);
}

void TPreImages::SaveTile(const QRgb* Bits, long long Stride, std::size_t Tile) {
    Saved[Tile] = 1;
    Tiles.push_back(static_cast<std::uint32_t>(Tile));
    long long Left, Top, Width, Height;
    TileBox(Tile, Left, Top, Width, Height);
    const std::size_t At = Pixels.size();
    Pixels.resize(At + TileSide * TileSide);
    QRgb* To = Pixels.data() + At;
    for (long long Y = 0; Y < Height; ++Y, To += TileSide) {
        std::copy_n(Bits + (Top + Y) * Stride + Left, Width, To);
    }
}

void TPreImages::PutBack(QRgb* Bits, long long Stride) const {
    const QRgb* From = Pixels.data();
    for (const std::uint32_t Tile : Tiles) {
        long long Left, Top, Width, Height;
        TileBox(Tile, Left, Top, Width, Height);
        for (long long Y = 0; Y < Height; ++Y) {
            std::copy_n(From + Y * TileSide, Width, Bits + (Top + Y) * Stride + Left);
        }
        From += TileSide * TileSide;
    }
}

std::size_t TPreImages::Bytes() const {
    return Saved.capacity() * sizeof(std::uint8_t) + Tiles.capacity() * sizeof(std::uint32_t) +
           Pixels.capacity() * sizeof(QRgb);
}
