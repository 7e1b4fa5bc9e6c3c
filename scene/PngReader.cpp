#include "PngReader.h"

#include "FileWords.h"
#include "PngChunks.h"
#include "SceneFile.h"
#include "SceneState.h"
#include "SystemColors.h"

#include <QtEndian>
#include <array>
#include <cstring>
#include <png.h>

namespace {

// What the callbacks fill in while libpng reads. It lives in ReadPng's frame, above the setjmp
// in Decode, so libpng's longjmp skips none of its destructors.
struct TContext {
    QImage Picture;
    bool bInterlaced = false;
    bool bOpaque = false; // no alpha channel and no colour key: nothing to lay over the face
    bool bEnded = false;  // IEND was read
    QRgb Face = 0;
    // The first error libpng reported, and the chunk it was reading then (0: none).
    std::array<char, 256> Error{};
    png_uint_32 ErrorChunk = 0;
    // The ancillary chunks libpng left out for their checksums: fixed room, since a callback
    // must not allocate (an exception may not pass through libpng).
    std::array<png_uint_32, 16> Damaged{};
    int DamagedCount = 0;
};

TContext& ContextOf(png_structp Png) {
    return *static_cast<TContext*>(png_get_progressive_ptr(Png));
}

QString ChunkName(png_uint_32 Chunk) {
    std::array<char, 4> Name{};
    qToBigEndian(Chunk, Name.data());
    return QString::fromLatin1(Name.data(), 4);
}

bool EndsWith(const char* Text, const char* End) {
    const std::size_t Size = std::strlen(Text);
    const std::size_t EndSize = std::strlen(End);
    return Size >= EndSize && std::strcmp(Text + Size - EndSize, End) == 0;
}

void OnError(png_structp Png, png_const_charp Message) {
    TContext& Context = *static_cast<TContext*>(png_get_error_ptr(Png));
    std::strncpy(Context.Error.data(), Message, Context.Error.size() - 1);
    Context.ErrorChunk = png_get_io_chunk_type(Png);
    png_longjmp(Png, 1);
}

// libpng warns, and reads on, where a file strays from the format in what the picture does not
// need (extra image data, an invalid ancillary chunk); of those only a damaged chunk is told.
void OnWarning(png_structp Png, png_const_charp Message) {
    TContext& Context = *static_cast<TContext*>(png_get_error_ptr(Png));
    if (EndsWith(Message, "CRC error") &&
        Context.DamagedCount < static_cast<int>(Context.Damaged.size())) {
        Context.Damaged[static_cast<std::size_t>(Context.DamagedCount++)] =
            png_get_io_chunk_type(Png);
    }
}

bool Allocate(TContext& Context, int Width, int Height) {
    Context.Picture = QImage(Width, Height, QImage::Format_RGB32);
    return !Context.Picture.isNull();
}

// Pixels of 8-bit ARGB (QRgb) laid over the window colour, in place, as RGB32.
void LayOverFace(uchar* Row, int Width, QRgb Face) {
    auto* Pixels = reinterpret_cast<QRgb*>(Row);
    const auto Mix = [](int S, int C, int A) { return (S * A + C * (255 - A) + 127) / 255; };
    for (int x = 0; x < Width; ++x) {
        const QRgb Pixel = Pixels[x];
        const int A = qAlpha(Pixel);
        if (A != 255) {
            Pixels[x] = qRgb(Mix(qRed(Pixel), qRed(Face), A), Mix(qGreen(Pixel), qGreen(Face), A),
                             Mix(qBlue(Pixel), qBlue(Face), A));
        }
    }
}

// The header is read: every colour type and depth is turned into rows of 8-bit ARGB as QRgb
// holds it, tRNS into alpha (16-bit keys compared before the samples are scaled), and the
// picture is made.
void OnInfo(png_structp Png, png_infop Info) {
    TContext& Context = ContextOf(Png);
    png_set_expand(Png);
    png_set_scale_16(Png);
    png_set_gray_to_rgb(Png);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(Png);
        png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(Png);
        png_set_filler(Png, 0xFF, PNG_FILLER_BEFORE);
    }
    // The colour key comes before the image data, so it is known by now.
    Context.bOpaque = (png_get_color_type(Png, Info) & PNG_COLOR_MASK_ALPHA) == 0 &&
                      png_get_valid(Png, Info, PNG_INFO_tRNS) == 0;
    Context.bInterlaced = png_get_interlace_type(Png, Info) != PNG_INTERLACE_NONE;
    if (Context.bInterlaced) {
        png_set_interlace_handling(Png);
    }
    png_read_update_info(Png, Info);
    const auto Width = static_cast<int>(png_get_image_width(Png, Info));
    const auto Height = static_cast<int>(png_get_image_height(Png, Info));
    if (png_get_rowbytes(Png, Info) != static_cast<std::size_t>(Width) * 4) {
        png_error(Png, "rows of an unexpected size");
    }
    if (!Allocate(Context, Width, Height)) {
        png_error(Png, "Out of memory");
    }
}

void OnRow(png_structp Png, png_bytep Row, png_uint_32 RowNumber, int /*Pass*/) {
    TContext& Context = ContextOf(Png);
    // libpng hands over no row where an interlaced pass has none.
    if (Row == nullptr) {
        return;
    }
    uchar* Line = Context.Picture.scanLine(static_cast<int>(RowNumber));
    if (Context.bInterlaced) {
        png_progressive_combine_row(Png, Line, Row);
    } else {
        std::memcpy(Line, Row, static_cast<std::size_t>(Context.Picture.width()) * 4);
        if (!Context.bOpaque) {
            LayOverFace(Line, Context.Picture.width(), Context.Face);
        }
    }
}

void OnEnd(png_structp Png, png_infop /*Info*/) {
    ContextOf(Png).bEnded = true;
}

// Hands libpng Size bytes of Bytes from At.
void Feed(png_structp Png, png_infop Info, const QByteArray& Bytes, qsizetype At, qsizetype Size) {
    png_process_data(
        Png, Info, const_cast<png_bytep>(reinterpret_cast<const png_byte*>(Bytes.constData() + At)),
        static_cast<std::size_t>(Size));
}

// Runs libpng's progressive reader over Bytes but the Skipped chunks. It holds nothing with a
// destructor: libpng's errors longjmp back to its setjmp from anywhere below it. False on an
// error.
bool Decode(png_structp Png, png_infop Info, TContext& Context, const QByteArray& Bytes,
            const std::vector<TByteSpan>& Skipped) {
    if (setjmp(png_jmpbuf(Png))) {
        return false;
    }
    png_set_user_limits(Png, MaxSceneWidth, MaxSceneHeight);
    png_set_chunk_malloc_max(Png, MaxStateChunkBytes);
    png_set_benign_errors(Png, 1);
    // Of the ancillary chunks only the colour keys and the text are read; the rest are skipped
    // under their checksums, as colour profiles and gamma are by Qt's reader.
    png_set_keep_unknown_chunks(Png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    static constexpr png_byte Kept[] = "tRNS\0tEXt\0zTXt\0iTXt";
    png_set_keep_unknown_chunks(Png, PNG_HANDLE_CHUNK_AS_DEFAULT, Kept, 4);
    png_set_progressive_read_fn(Png, &Context, OnInfo, OnRow, OnEnd);
    // The file in as few pieces as the skipped chunks leave, each ending where a chunk does: after
    // the last row libpng stops inflating and only skips what is left of the image data.
    qsizetype At = 0;
    for (const TByteSpan& Skip : Skipped) {
        Feed(Png, Info, Bytes, At, Skip.At - At);
        At = Skip.At + Skip.Size;
    }
    Feed(Png, Info, Bytes, At, Bytes.size() - At);
    return true;
}

// libpng's read and info structures, destroyed with this.
struct TPngHandles {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    ~TPngHandles() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

// The size the header claims, if the file's first chunk is a header.
QSize HeaderSize(const QByteArray& Bytes) {
    if (Bytes.size() < 24 || Bytes.mid(12, 4) != "IHDR") {
        return {};
    }
    const quint32 Width = qFromBigEndian<quint32>(Bytes.constData() + 16);
    const quint32 Height = qFromBigEndian<quint32>(Bytes.constData() + 20);
    return {static_cast<int>(std::min<quint32>(Width, 0x7FFFFFFF)),
            static_cast<int>(std::min<quint32>(Height, 0x7FFFFFFF))};
}

// The state chunk's text among those libpng kept, if one is.
std::optional<QString> StateText(png_structp Png, png_infop Info) {
    png_textp Texts = nullptr;
    int Count = 0;
    png_get_text(Png, Info, &Texts, &Count);
    for (int i = 0; i < Count; ++i) {
        const png_text& Text = Texts[i];
        if (std::strcmp(Text.key, SceneTextKey) == 0) {
            return Text.compression >= PNG_ITXT_COMPRESSION_NONE
                       ? QString::fromUtf8(Text.text, static_cast<qsizetype>(Text.itxt_length))
                       : QString::fromLatin1(Text.text, static_cast<qsizetype>(Text.text_length));
        }
    }
    return std::nullopt;
}

} // namespace

std::variant<TPngPicture, TPngFault> ReadPng(const QByteArray& Bytes) {
    const std::optional<TTextChunk> StateChunk = FindTextChunk(Bytes, QLatin1String(SceneTextKey));
    if (StateChunk && StateChunk->Length > MaxStateChunkBytes) {
        return TPngFault{StateChunkTooLongReason(StateChunk->Length, MaxStateChunkBytes)};
    }
    TContext Context;
    Context.Face = ShownColor(clBtnFace);
    TPngHandles Handles;
    Handles.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &Context, OnError, OnWarning);
    if (Handles.Png != nullptr) {
        Handles.Info = png_create_info_struct(Handles.Png);
    }
    if (Handles.Info == nullptr) {
        return TPngFault{OutOfMemoryReason()};
    }
    // The ancillary chunks too long for the limit are skipped whole, their data unread.
    const std::vector<TByteSpan> Skipped = LongAncillaryChunks(Bytes, MaxStateChunkBytes);
    if (!Decode(Handles.Png, Handles.Info, Context, Bytes, Skipped)) {
        const QSize Claimed = HeaderSize(Bytes);
        if (Claimed.width() > MaxSceneWidth || Claimed.height() > MaxSceneHeight) {
            return TPngFault{TooLargeReason(Claimed, {MaxSceneWidth, MaxSceneHeight})};
        }
        if (const std::optional<QString> Damaged = DamagedCriticalChunk(Bytes)) {
            return TPngFault{DamagedChunkReason(*Damaged)};
        }
        return TPngFault{PngFailureReason(ChunkName(Context.ErrorChunk),
                                          QString::fromUtf8(Context.Error.data()))};
    }
    // Without IEND the file ended before libpng was done; a picture from it may be part of one.
    if (!Context.bEnded) {
        return TPngFault{CutShortReason()};
    }
    if (Context.bInterlaced && !Context.bOpaque) {
        for (int y = 0; y < Context.Picture.height(); ++y) {
            LayOverFace(Context.Picture.scanLine(y), Context.Picture.width(), Context.Face);
        }
    }
    TPngPicture Read;
    Read.Picture = std::move(Context.Picture);
    for (int i = 0; i < Context.DamagedCount; ++i) {
        Read.DamagedChunks << ChunkName(Context.Damaged[static_cast<std::size_t>(i)]);
    }
    if (const std::optional<QString> Text = StateText(Handles.Png, Handles.Info)) {
        Read.StateChunk = TPngPicture::TStateChunk::Whole;
        Read.StateText = *Text;
    } else if (StateChunk) {
        // libpng left it out: its checksum, or its packed text, is damaged.
        Read.StateChunk = TPngPicture::TStateChunk::Damaged;
        Read.DamagedChunks.removeOne(StateChunk->Type);
    }
    return Read;
}
