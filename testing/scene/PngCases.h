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
