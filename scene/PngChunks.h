#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <optional>
#include <vector>

// Whether Bytes begin with the PNG signature.
bool HasPngSignature(const QByteArray& Bytes);

// The type of the first critical chunk (IHDR, PLTE, IDAT, IEND and any other whose type begins in
// upper case) whose checksum does not match, walking Bytes up to IEND or where the file ends;
// none: every one matches. libpng inflates image data as it comes and reaches a chunk's checksum
// after its data, so a damaged IDAT chunk first shows as data it cannot decode: when libpng fails,
// this says whether that was damage.
std::optional<QString> DamagedCriticalChunk(const QByteArray& Bytes);

// A text chunk found by its keyword.
struct TTextChunk {
    QString Type;         // "tEXt", "zTXt" or "iTXt"
    qsizetype Length = 0; // of its data, keyword included
};
// The first text chunk (tEXt, zTXt or iTXt) whose keyword is Key, found by a walk over the
// chunks' headers alone, up to IEND or where the file ends; none: no such chunk.
// libpng checks every chunk and reads the text chunks it keeps, but says nothing of the keyword
// of one it skipped for its size or its checksum: this walk tells which chunk that was.
std::optional<TTextChunk> FindTextChunk(const QByteArray& Bytes, QLatin1String Key);

// A run of bytes in a file.
struct TByteSpan {
    qsizetype At = 0;
    qsizetype Size = 0;
};
// The ancillary chunks (type in lower case) after the first chunk whose data is longer than
// MaxLength, each whole (length, type, data and checksum), in the file's order, walking Bytes up
// to IEND or where the file ends. libpng reads any chunk it handles into memory it zero-fills
// (and keeps a copy of a text chunk's) before its limits discard it: handed the file around
// these, it never reads them.
std::vector<TByteSpan> LongAncillaryChunks(const QByteArray& Bytes, qsizetype MaxLength);
