#include "FileEnds.h"

#include "SceneFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t LittleEndian(const QByteArray& Bytes, qsizetype At, int Size) {
    std::uint32_t Value = 0;
    for (int i = Size - 1; i >= 0; --i) {
        Value = Value << 8 | static_cast<unsigned char>(Bytes.at(At + i));
    }
    return Value;
}

} // namespace

// Inside a scan a 0xFF byte is always followed by 0x00 or a restart marker, so the end marker
// cannot occur there by chance.
bool JpegEndsWhole(const QByteArray& Bytes) {
    const qsizetype LastScan = Bytes.lastIndexOf("\xFF\xDA");
    return LastScan >= 0 && Bytes.indexOf("\xFF\xD9", LastScan) >= 0;
}

bool BmpEndsWhole(const QByteArray& Bytes) {
    if (Bytes.size() < 26) {
        return false;
    }
    const std::int64_t FileSize = LittleEndian(Bytes, 2, 4);
    const std::int64_t PixelsAt = LittleEndian(Bytes, 10, 4);
    const std::uint32_t InfoSize = LittleEndian(Bytes, 14, 4);
    std::int64_t Needed = FileSize;
    if (InfoSize == 12) { // the oldest header: 16-bit sizes, never compressed
        const std::int64_t Width = LittleEndian(Bytes, 18, 2);
        const std::int64_t Height = LittleEndian(Bytes, 20, 2);
        const std::int64_t Depth = LittleEndian(Bytes, 24, 2);
        if (Depth > 64) {
            return true;
        }
        Needed = std::max(Needed, PixelsAt + (Width * Depth + 31) / 32 * 4 * Height);
    } else if (InfoSize >= 40 && Bytes.size() >= 34) {
        const std::int64_t Width = static_cast<std::int32_t>(LittleEndian(Bytes, 18, 4));
        const std::int64_t Height = static_cast<std::int32_t>(LittleEndian(Bytes, 22, 4));
        const std::int64_t Depth = LittleEndian(Bytes, 28, 2);
        const std::uint32_t Compression = LittleEndian(Bytes, 30, 4);
        if (std::abs(Width) > MaxSceneWidth || std::abs(Height) > MaxSceneHeight || Depth > 64) {
            return true; // the size check or the decoder refuses it
        }
        // Plain rows and bit-field rows have a fixed size; run-length rows do not.
        if (Compression == 0 || Compression == 3 || Compression == 6) {
            Needed = std::max(Needed, PixelsAt + (std::abs(Width) * Depth + 31) / 32 * 4 *
                                                     std::abs(Height));
        }
    }
    return Bytes.size() >= Needed;
}

bool GifEndsWhole(const QByteArray& Bytes) {
    const qsizetype Size = Bytes.size();
    // A table of 2^(n+1) colours of 3 bytes each, where the flags say there is one.
    const auto TableSize = [](unsigned char Flags) {
        return (Flags & 0x80) != 0 ? qsizetype{3} << ((Flags & 7) + 1) : 0;
    };
    // Skips a run of sub-blocks from At up to and past its empty block; -1 where it is cut off.
    const auto SkipBlocks = [&](qsizetype At) -> qsizetype {
        while (At < Size) {
            const auto Length = static_cast<unsigned char>(Bytes.at(At));
            At += 1 + Length;
            if (Length == 0) {
                return At;
            }
        }
        return -1;
    };
    if (Size < 13) {
        return false;
    }
    qsizetype At = 13 + TableSize(static_cast<unsigned char>(Bytes.at(10)));
    while (At >= 0 && At < Size) {
        const char Block = Bytes.at(At);
        if (Block == '\x3B') {
            return true;
        }
        if (Block == '\x21') { // an extension: its label, then its sub-blocks
            At = SkipBlocks(At + 2);
        } else if (Block == '\x2C') { // an image: its descriptor, table, code size and data
            if (At + 10 > Size) {
                return false;
            }
            At = SkipBlocks(At + 10 + TableSize(static_cast<unsigned char>(Bytes.at(At + 9))) + 1);
        } else {
            return true; // not a block: the decoder judges what it makes of it
        }
    }
    return false;
}
