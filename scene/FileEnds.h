#pragma once

#include <QByteArray>

// Whether a file holds all that its own structure promises. Qt's decoders of these formats hand
// back a picture from a file that is cut short, the missing part grey or black, and report
// nothing; a file that fails here is cut short. Each is asked only of a file of its format.

// A JPEG's end-of-image marker follows its last scan.
bool JpegEndsWhole(const QByteArray& Bytes);
// A BMP is as long as its header says, and holds every row of uncompressed pixels.
bool BmpEndsWhole(const QByteArray& Bytes);
// A GIF's blocks run whole up to its trailer.
bool GifEndsWhole(const QByteArray& Bytes);
