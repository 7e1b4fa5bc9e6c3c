#include "ChangedTiles.h"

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

void TChangedTiles::Begin(QSize PictureSize, QPoint GridPoint) {
    Begin(TTileGrid(PictureSize, GridPoint));
}

void TChangedTiles::Begin(const TTileGrid& New) {
    if (!(New == Grid)) {
        Grid = New;
        Slot.assign(Grid.Count(), 0);
    } else {
        // Clearing only what was saved keeps Begin as cheap as the last run was.
        for (const TTile& Tile : Tiles) {
            Slot[Tile.Index] = 0;
        }
    }
    Tiles.clear();
    for (std::size_t i = 0; i < ChunksInUse; ++i) {
        Chunks[i].clear();
    }
    ChunksInUse = 0;
    Unread = 0;
    Base = nullptr;
    Untouched = nullptr;
}

void TChangedTiles::BeginOver(const TChangedTiles& Over, std::vector<std::uint8_t>& Marks) {
    Begin(Over.Grid);
    Base = &Over;
    Untouched = &Marks;
}

void TChangedTiles::SaveTilesOf(const TChangedTiles& Which, const QRgb* Bits, long long Stride,
                                const TFlatTiles& Known) {
    Begin(Which.Grid);
    std::vector<std::uint32_t> Order;
    Order.reserve(Which.Tiles.size());
    for (const TTile& Tile : Which.Tiles) {
        Order.push_back(Tile.Index);
    }
    std::sort(Order.begin(), Order.end());
    SaveInOrder(Order.data(), Order.size(), Bits, Stride, Known);
}

void TChangedTiles::SaveInOrder(const std::uint32_t* Order, std::size_t Count, const QRgb* Bits,
                                long long Stride, const TFlatTiles& Known) {
    // Each band's tiles in as few runs as the chunks allow, rows across the run: read tile by
    // tile, each row of a tile would lie a picture row from the next and miss the cache alone.
    std::vector<std::uint32_t> Run;
    std::size_t RunPixels = 0;
    std::size_t Room = 0; // pixels the run may take
    long long RunRow = -1;
    for (std::size_t i = 0; i < Count; ++i) {
        const std::uint32_t Tile = Order[i];
        if (const QRgb Colour = Known.Colour(Tile); Colour != TFlatTiles::Unknown) {
            Add({Tile, TKept::Flat, Colour, 0, 0, 0});
            ++Unread;
            continue;
        }
        const TTileGrid::TBox Box = Grid.Box(Tile);
        const auto Pixels = static_cast<std::size_t>(Box.Width * Box.Height);
        const long long Row = Tile / Grid.Columns;
        if (!Run.empty() && (Row != RunRow || RunPixels + Pixels > Room)) {
            SaveBand(Bits, Stride, Run);
            Run.clear();
            RunPixels = 0;
        }
        if (Run.empty()) {
            // A run fills what is left of the chunk in use before it takes a new one.
            Room = ChunksInUse > 0 ? ChunkPixels - Chunks[ChunksInUse - 1].size() : 0;
            if (Room < Pixels) {
                Room = ChunkPixels;
            }
        }
        Run.push_back(Tile);
        RunPixels += Pixels;
        RunRow = Row;
    }
    if (!Run.empty()) {
        SaveBand(Bits, Stride, Run);
    }
}

void TChangedTiles::SaveBand(const QRgb* Bits, long long Stride,
                             const std::vector<std::uint32_t>& Run) {
    const TTileGrid::TBox First = Grid.Box(Run.front());
    long long Width = 0;
    for (const std::uint32_t Tile : Run) {
        Width += Grid.Box(Tile).Width;
    }
    std::vector<QRgb>& Pixels = ChunkWithRoom(static_cast<std::size_t>(Width * First.Height));
    const std::size_t At = Pixels.size();
    for (long long Y = 0; Y < First.Height; ++Y) {
        const QRgb* const Line = Bits + (First.Top + Y) * Stride;
        for (const std::uint32_t Tile : Run) {
            const TTileGrid::TBox Box = Grid.Box(Tile);
            Pixels.insert(Pixels.end(), Line + Box.Left, Line + Box.Left + Box.Width);
        }
    }
    // Tested on the copy; a tile of one colour leaves its pixels unused in the chunk.
    std::size_t Offset = At;
    for (const std::uint32_t Tile : Run) {
        const TTileGrid::TBox Box = Grid.Box(Tile);
        const QRgb Colour = Pixels[Offset];
        if (AllOf(Pixels.data() + Offset, Width, Box.Width, Box.Height, Colour)) {
            Add({Tile, TKept::Flat, Colour, 0, 0, 0});
        } else {
            Add({Tile, TKept::Pixels, 0, static_cast<std::uint32_t>(ChunksInUse - 1),
                 static_cast<std::uint32_t>(Offset), static_cast<std::uint32_t>(Width)});
        }
        Offset += static_cast<std::size_t>(Box.Width);
    }
}

std::vector<QRgb>& TChangedTiles::ChunkWithRoom(std::size_t Count) {
    if (ChunksInUse == 0 || Chunks[ChunksInUse - 1].size() + Count > ChunkPixels) {
        if (ChunksInUse == Chunks.size()) {
            Chunks.emplace_back().reserve(ChunkPixels);
        }
        ++ChunksInUse;
    }
    return Chunks[ChunksInUse - 1];
}

void TChangedTiles::SaveTile(const QRgb* Bits, long long Stride, std::size_t Tile) {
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
        Add({static_cast<std::uint32_t>(Tile), TKept::Flat, First, 0, 0});
    } else {
        Add({static_cast<std::uint32_t>(Tile), TKept::Pixels, 0,
             static_cast<std::uint32_t>(ChunksInUse - 1), static_cast<std::uint32_t>(At),
             static_cast<std::uint32_t>(Box.Width)});
    }
}

void TChangedTiles::PutBack(QRgb* Bits, long long Stride, TFlatTiles& Known) const {
    PutBackSaving(Bits, Stride, Known, nullptr, Known);
}

void TChangedTiles::ExchangeInto(TChangedTiles& Into, QRgb* Bits, long long Stride,
                                 TFlatTiles& Known, const TFlatTiles& SavingKnown) const {
    Into.Begin(Grid);
    PutBackSaving(Bits, Stride, Known, &Into, SavingKnown);
}

void TChangedTiles::PutBackSaving(QRgb* Bits, long long Stride, TFlatTiles& Known,
                                  TChangedTiles* Saving, const TFlatTiles& SavingKnown) const {
    // Each tile with its box's columns and its pixels, wherever they are kept (none when flat),
    // in tile order, which is the picture's.
    struct TSource {
        const TTile* Tile = nullptr;
        const QRgb* Pixels = nullptr;
        long long Left = 0;
        long long Width = 0;
        long long RowStride = 0;
    };
    std::vector<TSource> Sources;
    Sources.reserve(Tiles.size());
    for (const TTile& Own : Tiles) {
        const bool bBase = Own.Kept == TKept::AsBase;
        const TChangedTiles& Owner = bBase ? *Base : *this;
        const TTile& Tile = bBase ? Base->Tiles[Base->Slot[Own.Index] - 1] : Own;
        const TTileGrid::TBox Box = Grid.Box(Tile.Index);
        Sources.push_back(
            {&Tile,
             Tile.Kept == TKept::Pixels ? Owner.Chunks[Tile.Chunk].data() + Tile.Offset : nullptr,
             Box.Left, Box.Width, Tile.RowStride});
    }
    std::sort(Sources.begin(), Sources.end(),
              [](const TSource& A, const TSource& B) { return A.Tile->Index < B.Tile->Index; });
    const bool SameGrid = Known.Grid() == Grid;
    std::vector<std::uint32_t> BandOrder;
    // One band of tiles at a time, each of its rows across every saved tile of the band.
    for (std::size_t First = 0; First < Sources.size();) {
        const long long Row = Sources[First].Tile->Index / Grid.Columns;
        std::size_t End = First;
        while (End < Sources.size() && Sources[End].Tile->Index / Grid.Columns == Row) {
            ++End;
        }
        const TTileGrid::TBox Band = Grid.Box(Sources[First].Tile->Index);
        if (Saving) {
            // The band's rows are read into the cache here and written just after.
            BandOrder.clear();
            for (std::size_t i = First; i < End; ++i) {
                BandOrder.push_back(Sources[i].Tile->Index);
            }
            Saving->SaveInOrder(BandOrder.data(), BandOrder.size(), Bits, Stride, SavingKnown);
        }
        // The band's saved pixels are read a row of each tile at a time: all asked for first.
        for (std::size_t i = First; i < End; ++i) {
            if (const QRgb* const From = Sources[i].Pixels) {
                for (long long Y = 0; Y < Band.Height; ++Y) {
                    for (long long X = 0; X < Sources[i].Width; X += 16) {
                        Prefetch(From + Y * Sources[i].RowStride + X);
                    }
                }
            }
        }
        for (long long Y = 0; Y < Band.Height; ++Y) {
            QRgb* const Line = Bits + (Band.Top + Y) * Stride;
            for (std::size_t i = First; i < End; ++i) {
                const TSource& Source = Sources[i];
                if (Source.Pixels) {
                    std::copy_n(Source.Pixels + Y * Source.RowStride, Source.Width,
                                Line + Source.Left);
                } else {
                    std::fill_n(Line + Source.Left, Source.Width, Source.Tile->Colour);
                }
            }
        }
        if (SameGrid) {
            for (std::size_t i = First; i < End; ++i) {
                const TTile& Tile = *Sources[i].Tile;
                Known.Set(Tile.Index, Tile.Kept == TKept::Flat ? Tile.Colour : TFlatTiles::Unknown);
            }
        }
        First = End;
    }
}

std::size_t TChangedTiles::FlatCount() const {
    return static_cast<std::size_t>(std::count_if(
        Tiles.begin(), Tiles.end(), [](const TTile& Tile) { return Tile.Kept == TKept::Flat; }));
}

std::size_t TChangedTiles::AsBaseCount() const {
    return static_cast<std::size_t>(std::count_if(
        Tiles.begin(), Tiles.end(), [](const TTile& Tile) { return Tile.Kept == TKept::AsBase; }));
}

std::size_t TChangedTiles::Bytes() const {
    std::size_t Bytes = Slot.capacity() * sizeof(std::uint32_t) + Tiles.capacity() * sizeof(TTile) +
                        Chunks.capacity() * sizeof(std::vector<QRgb>);
    for (const std::vector<QRgb>& Chunk : Chunks) {
        Bytes += Chunk.capacity() * sizeof(QRgb);
    }
    return Bytes;
}

void TChangedTiles::Compact() {
    Chunks.resize(ChunksInUse);
    Chunks.shrink_to_fit();
    for (std::vector<QRgb>& Chunk : Chunks) {
        Chunk.shrink_to_fit();
    }
    Tiles.shrink_to_fit();
}
