#include "PreImages.h"

#include "FourPixels.h"

#include <algorithm>

namespace {

// Asks for the cache line at Pixel ahead of its use, where the compiler can; a hint only.
inline void Prefetch(const QRgb* Pixel) {
#if defined(__GNUC__)
    __builtin_prefetch(Pixel);
#else
    (void)Pixel;
#endif
}

// Whether the Width by Height pixels from From on, Stride pixels a row, all equal Colour; read
// four at a time, with no branch per pixel and one test at the end.
bool AllOf(const QRgb* From, long long Stride, long long Width, long long Height, QRgb Colour) {
    const TFour Splatted = Splat(Colour);
    TFour Differs = Splat(0);
    QRgb Rest = 0;
    for (long long Y = 0; Y < Height; ++Y) {
        const QRgb* const Row = From + Y * Stride;
        long long X = 0;
        for (; X + 4 <= Width; X += 4) {
            Differs = Differs | (Load(Row + X) ^ Splatted);
        }
        if (X < Width && Width >= 4) {
            // The last four pixels again, overlapping, rather than one at a time.
            Differs = Differs | (Load(Row + Width - 4) ^ Splatted);
        } else {
            for (; X < Width; ++X) {
                Rest |= Row[X] ^ Colour;
            }
        }
    }
    return (Rest | Differs[0] | Differs[1] | Differs[2] | Differs[3]) == 0;
}

} // namespace

void TPreImages::Begin(QSize PictureSize, QPoint GridPoint) {
    const TTileGrid New(PictureSize, GridPoint);
    if (!(New == Grid)) {
        Grid = New;
        Saved.assign(Grid.Count(), 0);
    } else {
        // Clearing only what was saved keeps Begin as cheap as the last run was.
        for (const TTile& Tile : Tiles) {
            Saved[Tile.Index] = 0;
        }
    }
    Tiles.clear();
    for (std::size_t i = 0; i < ChunksInUse; ++i) {
        Chunks[i].clear();
    }
    ChunksInUse = 0;
    Unread = 0;
}

std::vector<QRgb>& TPreImages::ChunkWithRoom(std::size_t Count) {
    if (ChunksInUse == 0 || Chunks[ChunksInUse - 1].size() + Count > ChunkPixels) {
        if (ChunksInUse == Chunks.size()) {
            Chunks.emplace_back().reserve(ChunkPixels);
        }
        ++ChunksInUse;
    }
    return Chunks[ChunksInUse - 1];
}

void TPreImages::SaveTile(const QRgb* Bits, long long Stride, std::size_t Tile) {
    Saved[Tile] = 1;
    const TTileGrid::TBox Box = Grid.Box(Tile);
    const QRgb* const From = Bits + Box.Top * Stride + Box.Left;
    // Every row asked for at once, so that their cache misses overlap rather than queue.
    for (long long Y = 0; Y < Box.Height; ++Y) {
        Prefetch(From + Y * Stride);
        Prefetch(From + Y * Stride + Box.Width - 1);
    }
    // Copied first and tested on the copy, which is at hand: the picture is read once. The
    // new pixels are appended row by row, so that they are written once, never cleared first.
    std::vector<QRgb>& Pixels = ChunkWithRoom(static_cast<std::size_t>(Box.Width * Box.Height));
    const std::size_t At = Pixels.size();
    for (long long Y = 0; Y < Box.Height; ++Y) {
        const QRgb* const Row = From + Y * Stride;
        Pixels.insert(Pixels.end(), Row, Row + Box.Width);
    }
    const QRgb First = Pixels[At];
    if (AllOf(Pixels.data() + At, Box.Width, Box.Width, Box.Height, First)) {
        Pixels.resize(At);
        Tiles.push_back({static_cast<std::uint32_t>(Tile), true, First, 0, 0});
    } else {
        Tiles.push_back({static_cast<std::uint32_t>(Tile), false, 0,
                         static_cast<std::uint32_t>(ChunksInUse - 1),
                         static_cast<std::uint32_t>(At)});
    }
}

void TPreImages::PutBack(QRgb* Bits, long long Stride, TFlatTiles& Known) const {
    const bool SameGrid = Known.Grid() == Grid;
    for (const TTile& Tile : Tiles) {
        if (SameGrid) {
            Known.Set(Tile.Index, Tile.bFlat ? Tile.Colour : TFlatTiles::Unknown);
        }
        const TTileGrid::TBox Box = Grid.Box(Tile.Index);
        QRgb* const To = Bits + Box.Top * Stride + Box.Left;
        for (long long Y = 0; Y < Box.Height; ++Y) {
            if (Tile.bFlat) {
                std::fill_n(To + Y * Stride, Box.Width, Tile.Colour);
            } else {
                std::copy_n(Chunks[Tile.Chunk].data() + Tile.Offset + Y * Box.Width, Box.Width,
                            To + Y * Stride);
            }
        }
    }
}

std::size_t TPreImages::FlatCount() const {
    return static_cast<std::size_t>(
        std::count_if(Tiles.begin(), Tiles.end(), [](const TTile& Tile) { return Tile.bFlat; }));
}

std::size_t TPreImages::Bytes() const {
    std::size_t Bytes = Saved.capacity() * sizeof(std::uint8_t) + Tiles.capacity() * sizeof(TTile) +
                        Chunks.capacity() * sizeof(std::vector<QRgb>);
    for (const std::vector<QRgb>& Chunk : Chunks) {
        Bytes += Chunk.capacity() * sizeof(QRgb);
    }
    return Bytes;
}
