#include "PngChunks.h"

#include <algorithm>
#include <cstdint>
#include <zlib.h>

namespace {

constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype SignatureSize = 8;

std::uint32_t BigEndian32(const char* P) {
    const auto* U = reinterpret_cast<const unsigned char*>(P);
    return std::uint32_t{U[0]} << 24 | std::uint32_t{U[1]} << 16 | std::uint32_t{U[2]} << 8 |
           std::uint32_t{U[3]};
}

// The checksum of Size bytes at Data, fed to zlib in pieces that its length type holds.
std::uint32_t Crc32(const char* Data, qsizetype Size) {
    uLong Crc = crc32(0L, Z_NULL, 0);
    const auto* P = reinterpret_cast<const Bytef*>(Data);
    while (Size > 0) {
        const auto Piece = static_cast<uInt>(std::min<qsizetype>(Size, 1 << 30));
        Crc = crc32(Crc, P, Piece);
        P += Piece;
        Size -= Piece;
    }
    return static_cast<std::uint32_t>(Crc);
}

} // namespace

bool HasPngSignature(const QByteArray& Bytes) {
    return Bytes.startsWith(QByteArray::fromRawData(Signature, SignatureSize));
}

TPngChunkCheck CheckPngChunks(const QByteArray& Bytes) {
    using TFault = TPngChunkCheck::TFault;
    const char* const Data = Bytes.constData();
    const qsizetype Size = Bytes.size();
    qsizetype At = SignatureSize;
    for (;;) {
        // Length and type, the data, then the checksum over type and data.
        if (Size - At < 8) {
            return {TFault::CutShort, {}};
        }
        const std::uint32_t Length = BigEndian32(Data + At);
        const QString Type = QString::fromLatin1(Data + At + 4, 4);
        if (Length > 0x7FFFFFFFu) { // the format's own bound on a chunk's length
            return {TFault::Damaged, Type};
        }
        if (Size - At - 8 < static_cast<qsizetype>(Length) + 4) {
            return {TFault::CutShort, Type};
        }
        const std::uint32_t Stored = BigEndian32(Data + At + 8 + Length);
        if (Crc32(Data + At + 4, static_cast<qsizetype>(Length) + 4) != Stored) {
            return {TFault::Damaged, Type};
        }
        At += 12 + static_cast<qsizetype>(Length);
        if (Type == QLatin1String("IEND")) {
            return {};
        }
    }
}
