#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// A PNG file written here byte for byte, and the picture it must open as.
struct TPngCase {
    QString Name;      // what the file is, e.g. "grey 2-bit, interlaced, with a colour key"
    QByteArray Bytes;  // the file
    QImage Picture;    // RGB32: the file's colours, what is transparent laid over the window colour
    int Tolerance = 0; // how far a channel may be from Picture's: 1 for 16-bit files, else 0
};

// Every colour type at every bit depth it allows (grey 1/2/4/8/16, RGB 8/16, palette 1/2/4/8,
// grey with alpha 8/16, RGBA 8/16), each plain and Adam7-interlaced, and the grey, RGB and palette
// ones also with a tRNS chunk (16-bit colour keys included). Written with zlib, since Qt's writer
// picks the colour type and depth itself.
std::vector<TPngCase> PngCases();

// One PNG chunk: its length, Type, Data and the checksum over type and data.
QByteArray PngChunk(const char* Type, const QByteArray& Data);

// An 8-bit RGB PNG of Size whose pixels are PatternPicture's (SceneCases.h), with a tEXt chunk of
// Key and TextBytes bytes of text before its image data.
QByteArray PngWithText(QSize Size, const QString& Key, qsizetype TextBytes);
// The "IDAT bomb": a 100 x 100 8-bit RGB PNG, each row a grey of its row number, whose image data
// goes on past the rows with InflatedMiB MiB of zeros in about a thousandth of that (2 GiB in
// about 2 MB), under checksums that match, adler32 included, so that only a reader that inflates
// no more than the rows need opens it quickly.
QByteArray IdatBombPng(int InflatedMiB);
// The picture IdatBombPng's rows open as.
QImage IdatBombPicture();
