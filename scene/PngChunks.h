#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <optional>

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
