#include "PngCases.h"

#include "SystemColors.h"

#include <QtEndian>
#include <array>
#include <cmath>
#include <zlib.h>

namespace {

// The picture's size: odd both ways, so that rows of packed samples end in a part of a byte and
// every Adam7 pass but the seventh's columns holds pixels.
constexpr int Width = 11;
constexpr int Height = 9;

enum TColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

int ChannelsOf(TColourType Type) {
    switch (Type) {
    case Grey:
    case Palette:
        return 1;
    case GreyAlpha:
        return 2;
    case Rgb:
        return 3;
    case Rgba:
        return 4;
    }
    return 0;
}

QByteArray BigEndian32(quint32 Value) {
    QByteArray Bytes(4, '\0');
    qToBigEndian(Value, Bytes.data());
    return Bytes;
}

// A pixel's samples, one per channel, each below 2^Depth (palette: an index).
using TSamples = std::array<int, 4>;

// The samples of pixel (x, y): spread over the whole range of Depth, each channel its own way.
TSamples PatternSamples(int x, int y, int Channels, int Depth, int PaletteSize) {
    const int Top = Depth == 16 ? 65535 : (1 << Depth) - 1;
    TSamples Samples{};
    for (int c = 0; c < Channels; ++c) {
        const long Spread = (x * 37L + y * 91L + c * 53L) * 613L + c * 7919L;
        Samples[c] = static_cast<int>(Spread % (Top + 1));
    }
    if (PaletteSize > 0) {
        Samples[0] = (x + 3 * y) % PaletteSize;
    }
    return Samples;
}

// A sample of Depth bits as 8 bits: low depths scaled up exactly, 16 bits rounded.
int To8(int Sample, int Depth) {
    if (Depth == 16) {
        return static_cast<int>(std::lround(Sample * 255.0 / 65535.0));
    }
    return Sample * 255 / ((1 << Depth) - 1);
}

// Colour S (8 bits a channel) at opacity Alpha (0 to 1) laid over the window colour.
QRgb Over(int R, int G, int B, double Alpha) {
    const QRgb Face = ShownColor(clBtnFace);
    const auto Mix = [&](int S, int C) {
        return static_cast<int>(std::lround(S * Alpha + C * (1.0 - Alpha)));
    };
    return qRgb(Mix(R, qRed(Face)), Mix(G, qGreen(Face)), Mix(B, qBlue(Face)));
}

// The rows of a picture (or of one Adam7 pass) packed as the format packs them, each after its
// filter byte (none).
void AppendRows(QByteArray& Raw, const std::vector<std::vector<TSamples>>& Rows, int Channels,
                int Depth) {
    for (const std::vector<TSamples>& Row : Rows) {
        Raw.append('\0');
        if (Depth >= 8) {
            for (const TSamples& Pixel : Row) {
                for (int c = 0; c < Channels; ++c) {
                    if (Depth == 16) {
                        Raw.append(static_cast<char>(Pixel[c] >> 8));
                    }
                    Raw.append(static_cast<char>(Pixel[c] & 0xFF));
                }
            }
            continue;
        }
        // Below 8 bits there is one channel; samples fill each byte from its highest bit.
        int Byte = 0;
        int Bits = 0;
        for (const TSamples& Pixel : Row) {
            Byte = Byte << Depth | Pixel[0];
            Bits += Depth;
            if (Bits == 8) {
                Raw.append(static_cast<char>(Byte));
                Byte = 0;
                Bits = 0;
            }
        }
        if (Bits > 0) {
            Raw.append(static_cast<char>(Byte << (8 - Bits)));
        }
    }
}

// The image data of Pixels, plain or in Adam7's seven passes (a pass with no pixels has no rows).
QByteArray RawData(const std::vector<std::vector<TSamples>>& Pixels, int Channels, int Depth,
                   bool bInterlaced) {
    QByteArray Raw;
    if (!bInterlaced) {
        AppendRows(Raw, Pixels, Channels, Depth);
        return Raw;
    }
    struct TPass {
        int X0, Y0, DX, DY;
    };
    constexpr std::array<TPass, 7> Passes{{{0, 0, 8, 8},
                                           {4, 0, 8, 8},
                                           {0, 4, 4, 8},
                                           {2, 0, 4, 4},
                                           {0, 2, 2, 4},
                                           {1, 0, 2, 2},
                                           {0, 1, 1, 2}}};
    for (const TPass& Pass : Passes) {
        std::vector<std::vector<TSamples>> Rows;
        for (int y = Pass.Y0; y < Height; y += Pass.DY) {
            std::vector<TSamples> Row;
            for (int x = Pass.X0; x < Width; x += Pass.DX) {
                Row.push_back(Pixels[y][x]);
            }
            if (!Row.empty()) {
                Rows.push_back(std::move(Row));
            }
        }
        AppendRows(Raw, Rows, Channels, Depth);
    }
    return Raw;
}

QByteArray Compressed(const QByteArray& Raw) {
    QByteArray Data(static_cast<qsizetype>(compressBound(static_cast<uLong>(Raw.size()))), '\0');
    uLongf Size = static_cast<uLongf>(Data.size());
    if (compress(reinterpret_cast<Bytef*>(Data.data()), &Size,
                 reinterpret_cast<const Bytef*>(Raw.constData()),
                 static_cast<uLong>(Raw.size())) != Z_OK) {
        qFatal("zlib cannot compress a PNG case");
    }
    Data.resize(static_cast<qsizetype>(Size));
    return Data;
}

QByteArray Sample16(int Value) {
    QByteArray Bytes(2, '\0');
    qToBigEndian(static_cast<quint16>(Value), Bytes.data());
    return Bytes;
}

TPngCase MakeCase(TColourType Type, int Depth, bool bInterlaced, bool bKey) {
    const int Channels = ChannelsOf(Type);
    // A palette as long as the depth allows, at most 200 entries, of colours apart.
    const int PaletteSize = Type == Palette ? std::min(1 << Depth, 200) : 0;
    std::vector<QRgb> Colours;
    for (int i = 0; i < PaletteSize; ++i) {
        Colours.push_back(qRgb((i * 67 + 13) % 256, (i * 151 + 90) % 256, (i * 29 + 200) % 256));
    }
    // The entries' opacities in the tRNS chunk: clear, a few partly, the last ones left out
    // (opaque).
    std::vector<int> EntryAlpha;
    if (Type == Palette && bKey) {
        for (int i = 0; i < std::max(1, PaletteSize - 1); ++i) {
            EntryAlpha.push_back(i % 3 == 0 ? 0 : (i * 97) % 256);
        }
    }

    std::vector<std::vector<TSamples>> Pixels(Height, std::vector<TSamples>(Width));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            Pixels[y][x] = PatternSamples(x, y, Channels, Depth, PaletteSize);
        }
    }
    // The colour key: the colour of a pixel that several more take; beside them a pixel that
    // differs from it in the lowest bit of one sample only, which must stay opaque.
    TSamples Key{};
    QByteArray KeyChunk;
    if (bKey && (Type == Grey || Type == Rgb)) {
        Key = Pixels[1][2];
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if ((x + 2 * y) % 5 == 0) {
                    Pixels[y][x] = Key;
                }
            }
        }
        TSamples NearKey = Key;
        NearKey[Channels - 1] ^= 1;
        Pixels[Height - 1][Width - 1] = NearKey;
        for (int c = 0; c < Channels; ++c) {
            KeyChunk += Sample16(Key[c]);
        }
    }

    QImage Picture(Width, Height, QImage::Format_RGB32);
    const int Top = Depth == 16 ? 65535 : (1 << Depth) - 1;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const TSamples& P = Pixels[y][x];
            QRgb Shown = 0;
            switch (Type) {
            case Grey:
            case GreyAlpha: {
                const int G = To8(P[0], Depth);
                const double Alpha =
                    Type == GreyAlpha ? P[1] / double(Top) : (bKey && P == Key ? 0.0 : 1.0);
                Shown = Over(G, G, G, Alpha);
                break;
            }
            case Rgb:
            case Rgba: {
                const double Alpha =
                    Type == Rgba ? P[3] / double(Top) : (bKey && P == Key ? 0.0 : 1.0);
                Shown = Over(To8(P[0], Depth), To8(P[1], Depth), To8(P[2], Depth), Alpha);
                break;
            }
            case Palette: {
                const QRgb C = Colours[static_cast<std::size_t>(P[0])];
                const double Alpha = static_cast<std::size_t>(P[0]) < EntryAlpha.size()
                                         ? EntryAlpha[static_cast<std::size_t>(P[0])] / 255.0
                                         : 1.0;
                Shown = Over(qRed(C), qGreen(C), qBlue(C), Alpha);
                break;
            }
            }
            Picture.setPixel(x, y, Shown);
        }
    }

    QByteArray Header = BigEndian32(Width) + BigEndian32(Height);
    Header.append(static_cast<char>(Depth));
    Header.append(static_cast<char>(Type));
    Header.append('\0'); // deflate
    Header.append('\0'); // adaptive filtering
    Header.append(bInterlaced ? '\1' : '\0');
    QByteArray Bytes("\x89PNG\r\n\x1a\n", 8);
    Bytes += PngChunk("IHDR", Header);
    if (Type == Palette) {
        QByteArray Table;
        for (const QRgb C : Colours) {
            Table.append(static_cast<char>(qRed(C)));
            Table.append(static_cast<char>(qGreen(C)));
            Table.append(static_cast<char>(qBlue(C)));
        }
        Bytes += PngChunk("PLTE", Table);
        if (bKey) {
            QByteArray Alphas;
            for (const int A : EntryAlpha) {
                Alphas.append(static_cast<char>(A));
            }
            Bytes += PngChunk("tRNS", Alphas);
        }
    } else if (!KeyChunk.isEmpty()) {
        Bytes += PngChunk("tRNS", KeyChunk);
    }
    Bytes += PngChunk("IDAT", Compressed(RawData(Pixels, Channels, Depth, bInterlaced)));
    Bytes += PngChunk("IEND", {});

    static const char* const TypeNames[] = {"grey", "", "RGB", "palette", "grey+alpha", "", "RGBA"};
    QString Name = QStringLiteral("%1 %2-bit").arg(QLatin1String(TypeNames[Type])).arg(Depth);
    Name += bInterlaced ? QStringLiteral(", interlaced") : QStringLiteral(", plain");
    if (bKey) {
        Name += Type == Palette ? QStringLiteral(", with entry opacities")
                                : QStringLiteral(", with a colour key");
    }
    return {Name, Bytes, Picture, Depth == 16 ? 1 : 0};
}

} // namespace

QByteArray PngChunk(const char* Type, const QByteArray& Data) {
    const QByteArray Body = QByteArray(Type, 4) + Data;
    const uLong Crc =
        crc32(0L, reinterpret_cast<const Bytef*>(Body.constData()), static_cast<uInt>(Body.size()));
    return BigEndian32(static_cast<quint32>(Data.size())) + Body +
           BigEndian32(static_cast<quint32>(Crc));
}

std::vector<TPngCase> PngCases() {
    struct TKind {
        TColourType Type;
        std::vector<int> Depths;
        bool bKeyAllowed; // the format forbids tRNS beside an alpha channel
    };
    const std::vector<TKind> Kinds{{Grey, {1, 2, 4, 8, 16}, true},
                                   {Rgb, {8, 16}, true},
                                   {Palette, {1, 2, 4, 8}, true},
                                   {GreyAlpha, {8, 16}, false},
                                   {Rgba, {8, 16}, false}};
    std::vector<TPngCase> Cases;
    for (const TKind& Kind : Kinds) {
        for (const int Depth : Kind.Depths) {
            for (const bool bInterlaced : {false, true}) {
                for (const bool bKey : {false, true}) {
                    if (!bKey || Kind.bKeyAllowed) {
                        Cases.push_back(MakeCase(Kind.Type, Depth, bInterlaced, bKey));
                    }
                }
            }
        }
    }
    return Cases;
}
