#include "PngChunks.h"

#include <QtEndian>
#include <algorithm>
#include <zlib.h>

namespace {

constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype SignatureSize = 8;

// The checksum of Size bytes at Data, fed to zlib in pieces that its length type holds.
quint32 Crc32(const char* Data, qsizetype Size) {
    uLong Crc = crc32(0L, Z_NULL, 0);
    const auto* P = reinterpret_cast<const Bytef*>(Data);
    while (Size > 0) {
        const auto Piece = static_cast<uInt>(std::min<qsizetype>(Size, 1 << 30));
        Crc = crc32(Crc, P, Piece);
        P += Piece;
        Size -= Piece;
    }
    return static_cast<quint32>(Crc);
}

// Calls Visit(At, Length, Type) for each chunk whole in Bytes, At where its length field is, up
// to and with IEND; stops early where Visit returns false.
template <typename TVisit> void WalkChunks(const QByteArray& Bytes, TVisit Visit) {
    const char* const Data = Bytes.constData();
    const qsizetype Size = Bytes.size();
    qsizetype At = SignatureSize;
    // Length and type, the data, then the checksum over type and data.
    while (Size - At >= 12) {
        const auto Length = static_cast<qsizetype>(qFromBigEndian<quint32>(Data + At));
        const QByteArray Type = QByteArray::fromRawData(Data + At + 4, 4);
        if (Length > 0x7FFFFFFF || Size - At - 12 < Length || !Visit(At, Length, Type) ||
            Type == "IEND") {
            return;
        }
        At += 12 + Length;
    }
}

} // namespace

bool HasPngSignature(const QByteArray& Bytes) {
    return Bytes.startsWith(QByteArray::fromRawData(Signature, SignatureSize));
}

std::optional<QString> DamagedCriticalChunk(const QByteArray& Bytes) {
    std::optional<QString> Damaged;
    WalkChunks(Bytes, [&](qsizetype At, qsizetype Length, const QByteArray& Type) {
        const bool bCritical = Type.at(0) >= 'A' && Type.at(0) <= 'Z';
        if (bCritical && Crc32(Bytes.constData() + At + 4, Length + 4) !=
                             qFromBigEndian<quint32>(Bytes.constData() + At + 8 + Length)) {
            Damaged = QString::fromLatin1(Type);
        }
        return !Damaged;
    });
    return Damaged;
}

std::optional<TTextChunk> FindTextChunk(const QByteArray& Bytes, QLatin1String Key) {
    std::optional<TTextChunk> Found;
    WalkChunks(Bytes, [&](qsizetype At, qsizetype Length, const QByteArray& Type) {
        const char* const Text = Bytes.constData() + At + 8;
        if ((Type == "tEXt" || Type == "zTXt" || Type == "iTXt") && Length > Key.size() &&
            QLatin1String(Text, Key.size()) == Key && Text[Key.size()] == '\0') {
            Found = TTextChunk{QString::fromLatin1(Type), Length};
        }
        return !Found;
    });
    return Found;
}

std::vector<TByteSpan> LongAncillaryChunks(const QByteArray& Bytes, qsizetype MaxLength) {
    std::vector<TByteSpan> Long;
    bool bFirst = true;
    WalkChunks(Bytes, [&](qsizetype At, qsizetype Length, const QByteArray& Type) {
        // Before the header a chunk is libpng's to refuse.
        if (!bFirst && Length > MaxLength && Type.at(0) >= 'a' && Type.at(0) <= 'z') {
            Long.push_back({At, 12 + Length});
        }
        bFirst = false;
        return true;
    });
    return Long;
}
