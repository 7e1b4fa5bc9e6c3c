#pragma once

#include <QByteArray>
#include <QString>

// Whether Bytes begin with the PNG signature.
bool HasPngSignature(const QByteArray& Bytes);

// What a walk over a PNG file's chunks found: every chunk whole with a matching checksum up to
// IEND, or the first fault. A decoder may hand back part of a picture from such a file, or drop
// a damaged text chunk without a word, so a file is walked before it is decoded.
struct TPngChunkCheck {
    enum class TFault { None, CutShort, Damaged } Fault = TFault::None;
    QString Chunk; // the type of the chunk at fault, as "IDAT" (empty when the file ends early)
};
// Walks the chunks of Bytes, which begin with the PNG signature; bytes after IEND are ignored.
TPngChunkCheck CheckPngChunks(const QByteArray& Bytes);
