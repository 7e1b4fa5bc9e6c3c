/*
 * Builds the table of good and broken files that opening a scene is tested on. MakeCases encodes
 * generated pictures in memory, damages or rewrites some of the bytes, and pairs each file with
 * the words of its refusal or the picture it must show. SceneFileCases keeps that table,
 * PlaceSceneCase puts one case on disk, and PictureDifference compares what was opened with what
 * was expected. An encoder that fails, or a PNG of another kind than asked for, ends the program
 * by qFatal rather than becoming a wrong case.
 */
#include "SceneCases.h"

#include "FormLayout.h"
#include "GifBytes.h"
#include "PngCases.h"
#include "SceneState.h"
#include "SystemColors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// Image as Format would have Qt write it, with Key's text where given.
QByteArray Encoded(const QImage& Image, const char* Format, const QString& Key = {},
                   const QString& Text = {}) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Format);
    if (!Key.isEmpty()) {
        Writer.setText(Key, Text);
    }
    if (!Writer.write(Image)) {
        qFatal("cannot write a %s case: %s", Format, qPrintable(Writer.errorString()));
    }
    return Bytes;
}

// Image as a PNG, checked to have the bit depth and colour type the case is about.
QByteArray PngOf(const QImage& Image, int Depth, int ColourType) {
    const QByteArray Bytes = Encoded(Image, "png");
    // Eight bytes of signature, eight of chunk length and type, then four each of width and height
    // put the depth at 24 and the colour type at 25. Qt picks both from the image's format, so
    // they are checked here.
    if (Bytes.at(24) != Depth || Bytes.at(25) != ColourType) {
        qFatal("Qt wrote a PNG of depth %d and colour type %d, not %d and %d", Bytes.at(24),
               Bytes.at(25), Depth, ColourType);
    }
    return Bytes;
}

// PNG stores its numbers with the highest byte first: 100000 becomes 00 01 86 A0.
QByteArray BigEndian(quint32 Value) {
    QByteArray Bytes(4, '\0');
    qToBigEndian(Value, Bytes.data());
    return Bytes;
}

// A PNG whose header claims Width x Height pixels, all its chunks whole and checked, with a
// few bytes of data: only a reader that trusts the header before decoding refuses it for its
// size alone.
QByteArray ClaimingPng(quint32 Width, quint32 Height) {
    // The literal's length is given because it holds zero bytes, at the first of which a plain
    // QByteArray would end. Four, four and five bytes make the 13 of a PNG header.
    const QByteArray Header =
        BigEndian(Width) + BigEndian(Height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    const QByteArray Row(16, '\0');
    QByteArray Data(64, '\0');
    // compress takes DataSize as the room in Data and sets it to the bytes used, to which Data is
    // then cut.
    uLongf DataSize = static_cast<uLongf>(Data.size());
    compress(reinterpret_cast<Bytef*>(Data.data()), &DataSize,
             reinterpret_cast<const Bytef*>(Row.constData()), static_cast<uLong>(Row.size()));
    Data.resize(static_cast<qsizetype>(DataSize));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", Header) + PngChunk("IDAT", Data) +
           PngChunk("IEND", {});
}

// Where the first chunk of Type begins in the PNG Bytes (its length field), or -1.
qsizetype ChunkAt(const QByteArray& Bytes, const char* Type) {
    // Chunks follow the eight-byte signature. Each adds 12 bytes of length, type and checksum to
    // its data, so after the 13-byte header chunk at 8 the next begins at 33.
    qsizetype At = 8;
    while (At + 8 <= Bytes.size()) {
        if (Bytes.mid(At + 4, 4) == Type) {
            return At;
        }
        At += 12 + qFromBigEndian<quint32>(Bytes.constData() + At);
    }
    return -1;
}

// Bytes with a byte in the middle of Type's data changed; the checksum is left as it was, or
// made to match again.
QByteArray Spoilt(QByteArray Bytes, const char* Type, bool bMatchingChecksum) {
    const qsizetype At = ChunkAt(Bytes, Type);
    if (At < 0) {
        qFatal("no %s chunk to spoil", Type);
    }
    const auto Length = static_cast<qsizetype>(qFromBigEndian<quint32>(Bytes.constData() + At));
    // Inverts up to eight bytes from a third of the way in: of 30 data bytes, those at 10 to 17.
    // Inverting is sure to change a byte, which writing a fixed value is not.
    for (qsizetype i = Length / 3; i < Length / 3 + 8 && i < Length; ++i) {
        Bytes[At + 8 + i] = static_cast<char>(~Bytes[At + 8 + i]);
    }
    if (bMatchingChecksum) {
        // The data kept its length, so the rebuilt chunk is as long as the old one and the chunks
        // after it stay where they are.
        const QByteArray Fixed = PngChunk(Type, Bytes.mid(At + 8, Length));
        Bytes.replace(At, Fixed.size(), Fixed);
    }
    return Bytes;
}

// The fields of a scene that fits PatternPicture(Size).
TSceneState StateFor(QSize Size) {
    TSceneState State;
    State.ptStart = {30, 60};
    State.ptEnd = {-5, 2100};
    State.Brush = clYellow;
    State.ModeIndex = FormLayout::Line;
    // For 40 x 30 this is a view of 37 x 28 which, scrolled by (2, 1), ends at 39 x 29, inside the
    // picture.
    State.ClientSize = Size - QSize(3, 2);
    State.ScrollOffset = {2, 1};
    return State;
}

QByteArray ScenePng(const QImage& Picture, const QString& Text) {
    return Encoded(Picture, "png", QLatin1String(SceneTextKey), Text);
}

QImage Filled(QSize Size, QRgb Colour) {
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Colour);
    return Image;
}

// One channel of S at alpha A laid over C.
int Over(int S, int C, int A) {
    // S 200 over C 100 at A 128 gives 38300 / 255 = 150.2, rounded to 150. An A of 0 gives C and
    // 255 gives S exactly.
    return static_cast<int>(std::lround((S * A + C * (255 - A)) / 255.0));
}

std::vector<TSceneCase> MakeCases() {
    using TKind = TSceneCase::TKind;
    const QImage Pattern = PatternPicture({64, 48});
    const QImage Small = PatternPicture({6, 4});
    const QByteArray PatternPng = Encoded(Pattern, "png");
    const QRgb Face = ShownColor(clBtnFace);
    const QSize SceneSize(40, 30);
    const QImage ScenePicture = PatternPicture(SceneSize);
    const TSceneState State = StateFor(SceneSize);
    const QString StateText = SceneStateText(State);
    const QString Version = QStringLiteral("version=%1").arg(SceneFormatVersion);

    std::vector<TSceneCase> Cases;
    // Both helpers append one case. Kind, State and bNote are set through Cases.back() right after
    // the call; another append in between would give them to the wrong case.
    const auto Refused = [&](QString Name, QString FileName, QByteArray Bytes, QString Reason) {
        TSceneCase Case;
        Case.Name = std::move(Name);
        Case.FileName = std::move(FileName);
        Case.Bytes = std::move(Bytes);
        Case.Reason = std::move(Reason);
        Cases.push_back(std::move(Case));
    };
    const auto Opens = [&](QString Name, QString FileName, QByteArray Bytes, QImage Picture,
                           int Tolerance = 0) {
        TSceneCase Case;
        Case.Name = std::move(Name);
        Case.FileName = std::move(FileName);
        Case.Bytes = std::move(Bytes);
        Case.bOpens = true;
        Case.Picture = std::move(Picture);
        Case.Tolerance = Tolerance;
        Cases.push_back(std::move(Case));
    };

    Refused("a missing file", "missing.png", {}, "there is no such file");
    Cases.back().Kind = TKind::Missing;
    Refused("a folder", "folder.png", {}, "it is a folder");
    Cases.back().Kind = TKind::Folder;
    Refused("a named pipe", "pipe.png", {}, "it is not a plain file");
    Cases.back().Kind = TKind::Pipe;
    Refused("an empty file", "empty.png", {}, "the file is empty");
    Refused("a text file named .png", "notes.png", "Walls along row 3, start at 30,30.\n",
            "it is not a picture");
    Refused("a PNG cut short in its data", "cut.png", PatternPng.left(PatternPng.size() / 2),
            "the file is cut short");
    // The end chunk has no data and so takes exactly 12 bytes. The picture's own data is still
    // whole here.
    Refused("a PNG cut short before its end chunk", "no-end.png",
            PatternPng.left(PatternPng.size() - 12), "the file is cut short");
    Refused("a PNG with a corrupt data chunk", "corrupt.png", Spoilt(PatternPng, "IDAT", false),
            "its IDAT chunk fails its check");
    // With a matching checksum the chunk check passes, and only decoding can find the damage.
    Refused("a PNG with corrupt data under a matching checksum", "corrupt-data.png",
            Spoilt(PatternPng, "IDAT", true), "the picture cannot be decoded");
    Refused("a header claiming 100000 x 100000 pixels", "huge.png", ClaimingPng(100000, 100000),
            "100000 x 100000 pixels");
    // Here and in the next case the other side sits exactly at its limit, so that one side alone
    // is too large.
    Refused("a picture one pixel wider than the limit", "wide.png",
            ClaimingPng(MaxSceneWidth + 1, MaxSceneHeight),
            QStringLiteral("%1 x %2 pixels").arg(MaxSceneWidth + 1).arg(MaxSceneHeight));
    Refused("a picture one pixel higher than the limit", "high.png",
            ClaimingPng(MaxSceneWidth, MaxSceneHeight + 1),
            QStringLiteral("%1 x %2 pixels").arg(MaxSceneWidth).arg(MaxSceneHeight + 1));
    Refused("a state chunk with junk", "junk-state.png",
            ScenePng(ScenePicture, "walls: many; start: somewhere"),
            "not in a form gridpath writes");
    // replace leaves the text alone when it finds nothing, so the patterns in these cases must
    // match what SceneStateText writes; otherwise the file would carry good fields.
    Refused("a state chunk of an unknown version", "new-state.png",
            ScenePng(ScenePicture, QString(StateText).replace(Version, "version=99")),
            "format version 99");
    Refused("a state chunk with a field out of range", "bad-mode.png",
            ScenePng(ScenePicture, QString(StateText).replace("ModeIndex=2", "ModeIndex=-2")),
            "mode index -2 names no mode");
    Refused("a state chunk with a field left out", "no-brush.png",
            ScenePng(ScenePicture,
                     QString(StateText).replace(QStringLiteral("Brush=%1 ").arg(clYellow), "")),
            "field Brush");
    Refused("a state chunk with a field added", "more-fields.png",
            ScenePng(ScenePicture, StateText + " Zoom=2"), "end in something");
    TSceneState Beyond = State;
    // Scrolled by (2, 1), a view of 40 x 30 reaches to 42 x 31, past the picture's edge.
    Beyond.ClientSize = SceneSize;
    Refused("a state chunk showing more than the picture holds", "beyond.png",
            ScenePng(ScenePicture, SceneStateText(Beyond)), "reaches beyond the picture");
    // Qt writes a text chunk of this length compressed.
    Refused("a state chunk with a damaged checksum", "damaged-state.png",
            Spoilt(ScenePng(ScenePicture, StateText), "zTXt", false),
            "its zTXt chunk fails its check");
    const QByteArray Jpeg = Encoded(Pattern, "jpeg");
    Refused("a JPEG cut short", "cut.jpg", Jpeg.left(Jpeg.size() - 10), "the file is cut short");
    const QByteArray Bmp = Encoded(Pattern, "bmp");
    Refused("a BMP cut short", "cut.bmp", Bmp.left(Bmp.size() - 10), "the file is cut short");
    // The pattern in few enough colours for a GIF.
    QImage FewColours = Pattern;
    for (int y = 0; y < FewColours.height(); ++y) {
        for (int x = 0; x < FewColours.width(); ++x) {
            // The mask keeps two bits of red, two of green and three of blue: at most 4 x 4 x 8 =
            // 128 colours, within the 256 of a GIF's table. A red of 0x7F becomes 0x40.
            FewColours.setPixel(x, y, FewColours.pixel(x, y) & 0xFFC0C0E0u);
        }
    }
    const QByteArray Gif = GifBytes({FewColours});
    Refused("a GIF cut short", "cut.gif", Gif.left(Gif.size() / 2), "the file is cut short");

    Opens("a scene file with its fields", "scene.png", ScenePng(ScenePicture, StateText),
          ScenePicture);
    Cases.back().State = State;
    // Qt takes @2x in a file name to mean a pixel ratio of 2, which PictureDifference would
    // report.
    Opens("a file named @2x.png keeps one pixel to a pixel", "maze@2x.png", Encoded(Small, "png"),
          Small);
    Opens("a 1 x 1 image", "dot.png", Encoded(Filled({1, 1}, qRgb(0, 0, 0)), "png"),
          Filled({1, 1}, qRgb(0, 0, 0)));
    Opens("a 16-bit PNG", "deep.png", PngOf(Pattern.convertToFormat(QImage::Format_RGBX64), 16, 2),
          Pattern);
    {
        QImage Grey(Pattern.size(), QImage::Format_Grayscale8);
        QImage Shown(Pattern.size(), QImage::Format_RGB32);
        QImage Grey16(Pattern.size(), QImage::Format_Grayscale16);
        for (int y = 0; y < Grey.height(); ++y) {
            for (int x = 0; x < Grey.width(); ++x) {
                const int G = (x * 7 + y * 13) % 256;
                Grey.scanLine(y)[x] = static_cast<uchar>(G);
                // Times 257 repeats the byte in both halves, 0x12 becoming 0x1212 and 255 becoming
                // 65535, so scaling back to eight bits gives G again.
                reinterpret_cast<quint16*>(Grey16.scanLine(y))[x] = static_cast<quint16>(G * 257);
                Shown.setPixel(x, y, qRgb(G, G, G));
            }
        }
        Opens("a grey PNG", "grey.png", PngOf(Grey, 8, 0), Shown);
        Opens("a 16-bit grey PNG", "grey16.png", PngOf(Grey16, 16, 0), Shown);
    }
    {
        QImage Palette(Small.size(), QImage::Format_Indexed8);
        const QList<QRgb> Colours{qRgb(0, 0, 0), qRgb(255, 255, 0), qRgb(255, 0, 0),
                                  qRgb(10, 200, 90)};
        Palette.setColorTable(Colours);
        QImage Shown(Small.size(), QImage::Format_RGB32);
        for (int y = 0; y < Palette.height(); ++y) {
            for (int x = 0; x < Palette.width(); ++x) {
                // On an indexed image setPixel takes an index, which the remainder keeps within
                // the four colours of the table.
                Palette.setPixel(x, y, static_cast<uint>((x + 2 * y) % 4));
                Shown.setPixel(x, y, Colours[(x + 2 * y) % 4]);
            }
        }
        Opens("a palette PNG", "palette.png", PngOf(Palette, 8, 3), Shown);
        QList<QRgb> SeeThrough = Colours;
        SeeThrough[1] = qRgba(255, 255, 0, 0);
        Palette.setColorTable(SeeThrough);
        // Pixels of index 1, such as (1, 0) and (3, 1), are now transparent and keep this fill;
        // the loop draws the others over it.
        Shown.fill(Face);
        for (int y = 0; y < Palette.height(); ++y) {
            for (int x = 0; x < Palette.width(); ++x) {
                if ((x + 2 * y) % 4 != 1) {
                    Shown.setPixel(x, y, Colours[(x + 2 * y) % 4]);
                }
            }
        }
        Opens("a palette PNG with a transparent colour", "palette-clear.png", PngOf(Palette, 8, 3),
              Shown);
    }
    {
        QImage Clear(Small.size(), QImage::Format_ARGB32);
        // The hidden colour is black, so a reader that dropped the alpha would show black.
        Clear.fill(qRgba(0, 0, 0, 0));
        Opens("a transparent PNG shows the window colour", "clear.png", PngOf(Clear, 8, 6),
              Filled(Small.size(), Face));
        QImage Partly(Pattern.size(), QImage::Format_ARGB32);
        QImage Shown(Pattern.size(), QImage::Format_RGB32);
        for (int y = 0; y < Partly.height(); ++y) {
            for (int x = 0; x < Partly.width(); ++x) {
                const QRgb S = Pattern.pixel(x, y);
                // Alpha varies from pixel to pixel: 0 at (0, 0), and 185 + 33 = 218 at (5, 3).
                const int A = (x * 37 + y * 11) % 256;
                Partly.setPixel(x, y, qRgba(qRed(S), qGreen(S), qBlue(S), A));
                Shown.setPixel(x, y,
                               qRgb(Over(qRed(S), qRed(Face), A), Over(qGreen(S), qGreen(Face), A),
                                    Over(qBlue(S), qBlue(Face), A)));
            }
        }
        // A tolerance of 1 leaves room for a blend that rounds differently from Over.
        Opens("a partly transparent PNG is laid over the window colour", "partly.png",
              PngOf(Partly, 8, 6), Shown, 1);
        Opens("a partly transparent 16-bit PNG is laid over the window colour", "partly16.png",
              PngOf(Partly.convertToFormat(QImage::Format_RGBA64), 16, 6), Shown, 1);
    }
    // JPEG loses detail, so the expected picture is Qt's decoding of the same bytes, not Pattern.
    Opens("a JPEG", "photo.jpg", Jpeg,
          QImage::fromData(Jpeg, "JPEG").convertToFormat(QImage::Format_RGB32));
    Opens("a BMP", "maze.bmp", Bmp, Pattern);
    Opens("a GIF", "maze.gif", Gif, FewColours);
    Opens("a PPM", "maze.ppm", Encoded(Pattern, "ppm"), Pattern);
    // The second picture is all black, so that showing it instead of the first is noticed.
    Opens("an animated GIF opens its first picture with a note", "moving.gif",
          GifBytes({FewColours, Filled(Pattern.size(), qRgb(0, 0, 0))}), FewColours);
    Cases.back().bNote = true;
    return Cases;
}

} // namespace

// The picture depends on Size alone, so a second call gives the same one. Pixel (1, 2) is red 46,
// green 101, blue 14. A step right moves red by 40 and a step down moves green by 50, modulo 256,
// so pixels side by side or one above the other differ.
QImage PatternPicture(QSize Size) {
    QImage Picture(Size, QImage::Format_RGB32);
    for (int y = 0; y < Size.height(); ++y) {
        for (int x = 0; x < Size.width(); ++x) {
            Picture.setPixel(x, y,
                             qRgb((x * 40 + y * 3) % 256, (y * 50 + x) % 256, (x * y * 7) % 256));
        }
    }
    return Picture;
}

// The table is built at the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<TSceneCase>& SceneFileCases() {
    static const std::vector<TSceneCase> Cases = MakeCases();
    return Cases;
}

// The path is returned for a missing file too, so that a test has a name to open.
QString PlaceSceneCase(const TSceneCase& Case, const QString& Folder) {
    const QString Path = QDir(Folder).filePath(Case.FileName);
    if (Case.Kind == TSceneCase::TKind::Folder) {
        if (!QDir().mkpath(Path)) {
            qFatal("cannot make the folder %s", qPrintable(Path));
        }
    } else if (Case.Kind == TSceneCase::TKind::Pipe) {
        // mkfifo fails where the name is already taken, so a pipe case cannot be placed twice in
        // the same folder.
        if (mkfifo(QFile::encodeName(Path).constData(), 0600) != 0) {
            qFatal("cannot make the pipe %s", qPrintable(Path));
        }
    } else if (Case.Kind == TSceneCase::TKind::File) {
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly) || File.write(Case.Bytes) != Case.Bytes.size()) {
            qFatal("cannot write %s", qPrintable(Path));
        }
    }
    return Path;
}

QString PictureDifference(const QImage& Got, const QImage& Expected, int Tolerance) {
    if (Got.format() != QImage::Format_RGB32) {
        return QStringLiteral("the picture's format is %1, not RGB32").arg(Got.format());
    }
    if (Got.devicePixelRatio() != 1.0) {
        return QStringLiteral("the picture's pixel ratio is %1").arg(Got.devicePixelRatio());
    }
    // The sizes must agree before the loop, which reads both images at the same positions.
    if (Got.size() != Expected.size()) {
        return QStringLiteral("the picture is %1 x %2, not %3 x %4")
            .arg(Got.width())
            .arg(Got.height())
            .arg(Expected.width())
            .arg(Expected.height());
    }
    for (int y = 0; y < Got.height(); ++y) {
        for (int x = 0; x < Got.width(); ++x) {
            const QRgb A = Got.pixel(x, y);
            const QRgb B = Expected.pixel(x, y);
            // Each channel is held to Tolerance by itself: at 1, 150 against 151 passes and 150
            // against 152 does not.
            if (std::abs(qRed(A) - qRed(B)) > Tolerance ||
                std::abs(qGreen(A) - qGreen(B)) > Tolerance ||
                std::abs(qBlue(A) - qBlue(B)) > Tolerance) {
                // The mask drops the alpha byte, and the padding keeps six digits: 0xFF00FF00 is
                // shown as 00ff00.
                return QStringLiteral("pixel (%1, %2) is #%3, not #%4")
                    .arg(x)
                    .arg(y)
                    .arg(A & 0xFFFFFF, 6, 16, QChar(u'0'))
                    .arg(B & 0xFFFFFF, 6, 16, QChar(u'0'));
            }
        }
    }
    return {};
}
