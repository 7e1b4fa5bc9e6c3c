#include "GifBytes.h"

#include <algorithm>
#include <cstdint>

namespace {

void Put16(QByteArray& Out, int Value) {
    Out.append(static_cast<char>(Value & 0xFF));
    Out.append(static_cast<char>(Value >> 8 & 0xFF));
}

// Codes of 9 bits packed from the lowest bit up, as GIF's LZW stream packs them.
class TCodeWriter {
public:
    void Put(int Code) {
        Bits |= static_cast<std::uint32_t>(Code) << Count;
        Count += 9;
        while (Count >= 8) {
            Bytes.append(static_cast<char>(Bits & 0xFF));
            Bits >>= 8;
            Count -= 8;
        }
    }
    QByteArray Finish() {
        if (Count > 0) {
            Bytes.append(static_cast<char>(Bits & 0xFF));
        }
        return Bytes;
    }

private:
    QByteArray Bytes;
    std::uint32_t Bits = 0;
    int Count = 0;
};

} // namespace

QByteArray GifBytes(const std::vector<QImage>& Frames) {
    const QSize Size = Frames.front().size();
    QByteArray Out("GIF89a");
    Put16(Out, Size.width());
    Put16(Out, Size.height());
    Out.append("\x00\x00\x00", 3); // no global colour table
    if (Frames.size() > 1) {
        // The looping extension that animated files carry.
        Out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    for (const QImage& Frame : Frames) {
        std::vector<QRgb> Table;
        std::vector<int> Indexes;
        for (int y = 0; y < Size.height(); ++y) {
            for (int x = 0; x < Size.width(); ++x) {
                const QRgb Colour = Frame.pixel(x, y) | 0xFF000000u;
                auto It = std::find(Table.begin(), Table.end(), Colour);
                if (It == Table.end()) {
                    It = Table.insert(Table.end(), Colour);
                }
                Indexes.push_back(static_cast<int>(It - Table.begin()));
            }
        }
        if (Table.size() > 256) {
            qFatal("a GIF frame holds at most 256 colours, not %zu", Table.size());
        }
        Table.resize(256, Table.front());
        Out.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // a tenth of a second per frame
        Out.append('\x2C');
        Put16(Out, 0);
        Put16(Out, 0);
        Put16(Out, Size.width());
        Put16(Out, Size.height());
        Out.append('\x87'); // a local table of 256 colours
        for (const QRgb Colour : Table) {
            Out.append(static_cast<char>(qRed(Colour)));
            Out.append(static_cast<char>(qGreen(Colour)));
            Out.append(static_cast<char>(qBlue(Colour)));
        }
        constexpr int Clear = 256;
        constexpr int End = 257;
        TCodeWriter Codes;
        // After a clear code the table grows by one entry per code after the first; a clear
        // every 254 codes keeps it below 512, so every code stays 9 bits wide.
        for (std::size_t i = 0; i < Indexes.size(); ++i) {
            if (i % 254 == 0) {
                Codes.Put(Clear);
            }
            Codes.Put(Indexes[i]);
        }
        Codes.Put(End);
        const QByteArray Data = Codes.Finish();
        Out.append('\x08'); // minimum code size
        for (qsizetype At = 0; At < Data.size(); At += 255) {
            const qsizetype Block = std::min<qsizetype>(255, Data.size() - At);
            Out.append(static_cast<char>(Block));
            Out.append(Data.mid(At, Block));
        }
        Out.append('\x00');
    }
    Out.append('\x3B');
    return Out;
}
