#include "SceneFile.h"

#include "FileEnds.h"
#include "PngChunks.h"
#include "SceneState.h"
#include "SystemColors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <cstdint>

namespace {

// The decoder's memory cap in MiB: the largest picture in the widest format a decoder hands
// back (8 bytes a pixel, 16-bit RGBA), with room to spare.
constexpr int DecoderLimitMiB = 256;
static_assert(std::int64_t{MaxSceneWidth} * MaxSceneHeight * 8 <= std::int64_t{DecoderLimitMiB}
                                                                      << 20);
// A file larger than this holds no picture within the size limits in any format opened here.
constexpr qint64 MaxFileBytes = qint64{512} << 20;
// The PNG writer's zlib level: the fastest that still compresses (0 stores the pixels as they
// are, several times larger for the same time); the benchmark in bench/ measures the choice.
constexpr int PngCompression = 1;

QString Shown(const QString& Name) {
    return QDir::toNativeSeparators(Name);
}

TSceneError OpenError(const QString& Name, const QString& Reason) {
    return {QStringLiteral("Could not open \"%1\": %2.").arg(Shown(Name), Reason)};
}

TSceneError SaveError(const QString& Name, const QString& Reason) {
    return {QStringLiteral("Could not save \"%1\": %2.").arg(Shown(Name), Reason)};
}

bool WithinLimits(QSize Size) {
    return Size.width() <= MaxSceneWidth && Size.height() <= MaxSceneHeight;
}

QString TooLarge(QSize Size) {
    return QStringLiteral("the picture is %1 x %2 pixels, and gridpath opens pictures of up to "
                          "%3 x %4")
        .arg(Size.width())
        .arg(Size.height())
        .arg(MaxSceneWidth)
        .arg(MaxSceneHeight);
}

// Image as a picture: RGB32 at a pixel ratio of 1, what is transparent laid over the window
// colour.
QImage AsPicture(const QImage& Image) {
    QImage Picture;
    if (Image.hasAlphaChannel()) {
        Picture = QImage(Image.size(), QImage::Format_RGB32);
        Picture.fill(ShownColor(clBtnFace));
        QPainter Painter(&Picture);
        Painter.drawImage(0, 0, Image);
    } else {
        Picture = Image.convertToFormat(QImage::Format_RGB32);
    }
    Picture.setDevicePixelRatio(1.0);
    return Picture;
}

} // namespace

std::variant<TOpenedScene, TSceneError> OpenSceneFile(const QString& FileName) {
    const QFileInfo Info(FileName);
    if (!Info.exists()) {
        return OpenError(FileName, QStringLiteral("there is no such file"));
    }
    if (Info.isDir()) {
        return OpenError(FileName, QStringLiteral("it is a folder"));
    }
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        return OpenError(FileName, File.errorString());
    }
    if (File.size() > MaxFileBytes) {
        return OpenError(FileName, QStringLiteral("the file is larger than any picture gridpath "
                                                  "opens"));
    }
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError) {
        return OpenError(FileName, File.errorString());
    }
    return OpenSceneBytes(Bytes, FileName);
}

std::variant<TOpenedScene, TSceneError> OpenSceneBytes(const QByteArray& Bytes,
                                                       const QString& Name) {
    if (Bytes.isEmpty()) {
        return OpenError(Name, QStringLiteral("the file is empty"));
    }
    const bool bPng = HasPngSignature(Bytes);
    if (bPng) {
        const TPngChunkCheck Check = CheckPngChunks(Bytes);
        if (Check.Fault == TPngChunkCheck::TFault::CutShort) {
            return OpenError(Name, QStringLiteral("the file is cut short"));
        }
        if (Check.Fault == TPngChunkCheck::TFault::Damaged) {
            return OpenError(Name, QStringLiteral("the file is damaged (its %1 chunk fails its "
                                                  "check)")
                                       .arg(Check.Chunk));
        }
    }
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    // Read from a device, not a file name: Qt would take a pixel ratio from a name like "@2x".
    QImageReader Reader(&Buffer);
    Reader.setAutoTransform(false);
    Reader.setAllocationLimit(DecoderLimitMiB);
    if (!Reader.canRead()) {
        return OpenError(Name, QStringLiteral("it is not a picture that gridpath reads (PNG, "
                                              "JPEG, BMP, GIF or PPM)"));
    }
    const QByteArray Format = Reader.format();
    const QSize HeaderSize = Reader.size();
    if (HeaderSize.isValid() && !WithinLimits(HeaderSize)) {
        return OpenError(Name, TooLarge(HeaderSize));
    }
    if ((Format == "jpeg" && !JpegEndsWhole(Bytes)) || (Format == "bmp" && !BmpEndsWhole(Bytes)) ||
        (Format == "gif" && !GifEndsWhole(Bytes))) {
        return OpenError(Name, QStringLiteral("the file is cut short"));
    }
    const QImage Image = Reader.read();
    if (Image.isNull()) {
        return OpenError(
            Name, QStringLiteral("the picture cannot be decoded (%1)").arg(Reader.errorString()));
    }
    if (!WithinLimits(Image.size())) {
        return OpenError(Name, TooLarge(Image.size()));
    }
    TOpenedScene Scene{AsPicture(Image), std::nullopt, {}};
    // Only a PNG carries the fields, and only in the chunk this program writes.
    if (bPng && Image.textKeys().contains(QLatin1String(SceneTextKey))) {
        const auto Parsed = ParseSceneState(Image.text(QLatin1String(SceneTextKey)));
        if (const auto* Fault = std::get_if<TStateFault>(&Parsed)) {
            return OpenError(Name, Fault->Reason);
        }
        const TSceneState& State = std::get<TSceneState>(Parsed);
        const QSize Covered(State.ScrollOffset.x() + State.ClientSize.width(),
                            State.ScrollOffset.y() + State.ClientSize.height());
        if (Covered.width() > Image.width() || Covered.height() > Image.height()) {
            return OpenError(Name, QStringLiteral("its gridpath fields show a part of the "
                                                  "picture that the picture does not have"));
        }
        Scene.State = State;
    }
    if (Reader.supportsAnimation() && Reader.imageCount() > 1) {
        Scene.Note = QStringLiteral("\"%1\" holds %2 pictures; the first was opened.")
                         .arg(Shown(Name))
                         .arg(Reader.imageCount());
    }
    return Scene;
}

std::variant<TOpenedScene, TSceneError> PlainScene(const QImage& Image, const QString& Name) {
    if (Image.isNull()) {
        return OpenError(Name, QStringLiteral("it holds no picture"));
    }
    if (!WithinLimits(Image.size())) {
        return OpenError(Name, TooLarge(Image.size()));
    }
    return TOpenedScene{AsPicture(Image), std::nullopt, {}};
}

std::optional<TSceneError> SaveSceneFile(const QString& FileName, const QImage& Picture,
                                         const TSceneState& State) {
    if (Picture.isNull()) {
        return SaveError(FileName, QStringLiteral("there is no picture"));
    }
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly)) {
        return SaveError(FileName, File.errorString());
    }
    QImageWriter Writer(&File, "png");
    Writer.setCompression(PngCompression);
    Writer.setText(QLatin1String(SceneTextKey), SceneStateText(State));
    if (!Writer.write(Picture.format() == QImage::Format_RGB32
                          ? Picture
                          : Picture.convertToFormat(QImage::Format_RGB32))) {
        const QString Reason =
            File.error() != QFileDevice::NoError ? File.errorString() : Writer.errorString();
        File.cancelWriting();
        return SaveError(FileName, Reason);
    }
    if (!File.commit()) {
        return SaveError(FileName, File.errorString());
    }
    return std::nullopt;
}

QString WithPngSuffix(const QString& FileName) {
    return FileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)
               ? FileName
               : FileName + QStringLiteral(".png");
}
