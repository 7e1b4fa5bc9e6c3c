#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <variant>

// The longest state chunk read, in bytes of its data (and of its text, unpacked): the writer's
// longest, every field at its extreme, is under 200, so this leaves room for a later version's
// fields, while a chunk any longer is no scene that gridpath wrote. It bounds any other ancillary
// chunk too: longer ones are skipped whole, unread and unchecked, and libpng unpacks no text
// beyond it.
inline constexpr int MaxStateChunkBytes = 4096;

// A PNG file as libpng decodes it.
struct TPngPicture {
    QImage Picture; // Format_RGB32, what is transparent laid over the window colour
    // The state chunk's text, when the file holds a whole one (SceneState.h's key).
    enum class TStateChunk { None, Whole, Damaged } StateChunk = TStateChunk::None;
    QString StateText;
    // The types of the other ancillary chunks left out for a checksum that does not match.
    QStringList DamagedChunks;
};
// Why a PNG file could not be decoded: a reason in words, a clause without its full stop.
struct TPngFault {
    QString Reason;
};

// Decodes Bytes, which begin with the PNG signature, with libpng's progressive reader: the width
// and height bounded by MaxSceneWidth x MaxSceneHeight from the header, any one ancillary chunk
// by MaxStateChunkBytes (a longer one is never handed to libpng), and the image data inflated only
// up to the last row (what follows is skipped under its checksums). A critical chunk that fails its
// check, a file that ends before IEND or data libpng cannot decode is a fault; an ancillary chunk
// that fails its check is left out and named. Only tRNS and the text chunks are read of the
// ancillary ones.
std::variant<TPngPicture, TPngFault> ReadPng(const QByteArray& Bytes);
