#include "SceneFile.h"

#include "FileEnds.h"
#include "FileWords.h"
#include "PngChunks.h"
#include "PngReader.h"
#include "SceneFormats.h"
#include "SceneState.h"
#include "SystemColors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

namespace {

// The decoder's memory cap in MiB: the largest picture in the widest format a decoder hands
// back (8 bytes a pixel, 16-bit RGBA), with room to spare.
constexpr int DecoderLimitMiB = 256;
static_assert(std::int64_t{MaxSceneWidth} * MaxSceneHeight * 8 <= std::int64_t{DecoderLimitMiB}
                                                                      << 20);
// A file larger than this holds no picture within the size limits in any format opened here.
constexpr qint64 MaxFileBytes = qint64{512} << 20;
// The PNG writer's setting: Qt maps a quality to zlib's levels, and 89 is level 1, the fastest
// that compresses; on a searched maze it is faster than storing the pixels as they are (level 0,
// quality 100), which writes some seventy times the bytes. bench/SceneBench.cpp times both.
constexpr int PngQuality = 89;

TSceneError OpenError(const QString& Name, const QString& Reason) {
    return {CouldNotOpen(Name, Reason)};
}

TSceneError SaveError(const QString& Name, const QString& Reason) {
    return {CouldNotSave(Name, Reason)};
}

// Why a path that leads to no file fails: a loop of links, or nothing there.
QString MissingReason(const QString& FileName) {
    std::error_code Error;
    (void)std::filesystem::status(QFile::encodeName(FileName).toStdString(), Error);
    return FileSystemReason(Error == std::errc::too_many_symbolic_link_levels
                                ? Error
                                : std::make_error_code(std::errc::no_such_file_or_directory),
                            {});
}

bool WithinLimits(QSize Size) {
    return Size.width() <= MaxSceneWidth && Size.height() <= MaxSceneHeight;
}

QString TooLarge(QSize Size) {
    return TooLargeReason(Size, {MaxSceneWidth, MaxSceneHeight});
}

// Image as a picture: RGB32 at a pixel ratio of 1, what is transparent laid over the window
// colour.
QImage AsPicture(const QImage& Image) {
    QImage Picture;
    if (Image.hasAlphaChannel()) {
        // The painter draws an image at its logical size: at a ratio of 1, one pixel to a pixel.
        QImage Source = Image;
        Source.setDevicePixelRatio(1.0);
        Picture = QImage(Image.size(), QImage::Format_RGB32);
        Picture.fill(ShownColor(clBtnFace));
        QPainter Painter(&Picture);
        Painter.drawImage(0, 0, Source);
    } else {
        Picture = Image.convertToFormat(QImage::Format_RGB32);
    }
    Picture.setDevicePixelRatio(1.0);
    return Picture;
}

// A PNG, decoded by libpng; only a PNG carries the fields, and only in the chunk this program
// writes.
std::variant<TOpenedScene, TSceneError> OpenPng(const QByteArray& Bytes, const QString& Name) {
    auto Read = ReadPng(Bytes);
    if (const auto* Fault = std::get_if<TPngFault>(&Read)) {
        return OpenError(Name, Fault->Reason);
    }
    TPngPicture& Png = std::get<TPngPicture>(Read);
    TOpenedScene Scene;
    if (Png.StateChunk == TPngPicture::TStateChunk::Whole) {
        const auto Parsed = ParseSceneState(Png.StateText);
        if (const auto* Fault = std::get_if<TStateFault>(&Parsed)) {
            return OpenError(Name, Fault->Reason);
        }
        const TSceneState& State = std::get<TSceneState>(Parsed);
        if (const std::optional<TStateFault> Misfit = StateMisfit(State, Png.Picture.size())) {
            return OpenError(Name, Misfit->Reason);
        }
        Scene.State = State;
    }
    Scene.Picture = std::move(Png.Picture);
    Scene.Note = DamagedChunksNote(Name, Png.DamagedChunks,
                                   Png.StateChunk == TPngPicture::TStateChunk::Damaged);
    return Scene;
}

} // namespace

std::variant<TOpenedScene, TSceneError> OpenSceneFile(const QString& FileName) {
    const QFileInfo Info(FileName);
    if (!Info.exists()) {
        return OpenError(FileName, MissingReason(FileName));
    }
    if (Info.isDir()) {
        return OpenError(FileName, FolderReason());
    }
    // A pipe or a device may never end, or never begin.
    if (!Info.isFile()) {
        return OpenError(FileName, NotPlainFileReason());
    }
    QFile File(FileName);
    errno = 0;
    if (!File.open(QIODevice::ReadOnly)) {
        return OpenError(FileName, FileReason(File, errno));
    }
    if (File.size() > MaxFileBytes) {
        return OpenError(FileName, TooLargeFileReason());
    }
    // Memory for the bytes the file holds, not for the limit; then what it grew by while it was
    // read, or all it holds if it tells no size (as those under /proc), in pieces up to the limit.
    errno = 0;
    QByteArray Bytes = File.read(File.size());
    while (Bytes.size() < MaxFileBytes) {
        const QByteArray More =
            File.read(std::min<qint64>(qint64{64} << 10, MaxFileBytes - Bytes.size()));
        if (More.isEmpty()) {
            break;
        }
        Bytes += More;
    }
    if (File.error() != QFileDevice::NoError) {
        return OpenError(FileName, FileReason(File, errno));
    }
    return OpenSceneBytes(Bytes, FileName);
}

std::variant<TOpenedScene, TSceneError> OpenSceneBytes(const QByteArray& Bytes,
                                                       const QString& Name) {
    if (Bytes.isEmpty()) {
        return OpenError(Name, QStringLiteral("the file is empty"));
    }
    if (HasPngSignature(Bytes)) {
        return OpenPng(Bytes, Name);
    }
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    // Read from a device, not a file name: Qt would take a pixel ratio from a name like "@2x".
    QImageReader Reader(&Buffer);
    Reader.setAutoTransform(false);
    Reader.setAllocationLimit(DecoderLimitMiB);
    // The format as Qt detects it from the content, whatever the name says; one Qt reads only
    // through a plug-in that happens to be installed is no format of this program's.
    if (!Reader.canRead() || !SceneFormatOf(Reader.format())) {
        return OpenError(Name, NotAReadFormatReason());
    }
    const QByteArray Format = Reader.format();
    const QSize HeaderSize = Reader.size();
    if (HeaderSize.isValid() && !WithinLimits(HeaderSize)) {
        return OpenError(Name, TooLarge(HeaderSize));
    }
    if ((Format == "jpeg" && !JpegEndsWhole(Bytes)) || (Format == "bmp" && !BmpEndsWhole(Bytes)) ||
        (Format == "gif" && !GifEndsWhole(Bytes))) {
        return OpenError(Name, CutShortReason());
    }
    const QImage Image = Reader.read();
    if (Image.isNull()) {
        return OpenError(Name, UndecodableReason());
    }
    if (!WithinLimits(Image.size())) {
        return OpenError(Name, TooLarge(Image.size()));
    }
    TOpenedScene Scene;
    Scene.Picture = AsPicture(Image);
    if (const int Count = Reader.supportsAnimation() ? Reader.imageCount() : 1; Count > 1) {
        Scene.Note = FirstOfPictures(Name, Count);
    }
    return Scene;
}

std::variant<TOpenedScene, TSceneError> PlainScene(const QImage& Image) {
    if (Image.isNull()) {
        return TSceneError{CouldNotOpenPasted(QStringLiteral("it holds no picture"))};
    }
    if (!WithinLimits(Image.size())) {
        return TSceneError{CouldNotOpenPasted(TooLarge(Image.size()))};
    }
    return TOpenedScene{AsPicture(Image), std::nullopt, {}};
}

std::optional<TSceneError> SaveSceneFile(const QString& FileName, const QImage& Picture,
                                         const TSceneState& State) {
    // What is written must open again.
    if (Picture.isNull()) {
        return SaveError(FileName, NoPictureReason());
    }
    if (!WithinLimits(Picture.size())) {
        return SaveError(FileName, TooLarge(Picture.size()));
    }
    if (const std::optional<TStateFault> Misfit = StateMisfit(State, Picture.size())) {
        return SaveError(FileName, Misfit->Reason);
    }
    return SaveFileAtomically(FileName, [&](QIODevice& File) -> QString {
        QImageWriter Writer(&File, "png");
        Writer.setQuality(PngQuality);
        Writer.setText(QLatin1String(SceneTextKey), SceneStateText(State));
        return Writer.write(Picture.format() == QImage::Format_RGB32
                                ? Picture
                                : Picture.convertToFormat(QImage::Format_RGB32))
                   ? QString()
                   : Writer.errorString();
    });
}

std::optional<TSceneError> SaveFileAtomically(const QString& FileName,
                                              const std::function<QString(QIODevice&)>& Write) {
    QSaveFile File(FileName);
    errno = 0;
    if (!File.open(QIODevice::WriteOnly)) {
        return SaveError(FileName, CreateReason(FileName, File, errno));
    }
    errno = 0;
    if (const QString Failed = Write(File);
        !Failed.isEmpty() || File.error() != QFileDevice::NoError) {
        const int Errno = errno;
        const QString Reason =
            File.error() != QFileDevice::NoError ? FileReason(File, Errno) : Failed;
        File.cancelWriting();
        return SaveError(FileName, Reason);
    }
    errno = 0;
    if (!File.commit()) {
        return SaveError(FileName, FileReason(File, errno));
    }
    return std::nullopt;
}

QString WithPngSuffix(const QString& FileName) {
    const QString Ending = QLatin1Char('.') + QLatin1String(SceneSuffix);
    return FileName.endsWith(Ending, Qt::CaseInsensitive) ? FileName : FileName + Ending;
}
