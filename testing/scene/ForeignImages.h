#pragma once

#include <QByteArray>
#include <vector>

// Small, whole files of image formats that Qt reads (built in, or through a plug-in where one is
// installed) and the loader refuses all the same: a 2 x 2 picture each, kept as bytes so that
// making the table needs no plug-in.
struct TForeignImage {
    const char* Name;     // the format as the user knows it: "SVG"
    const char* QtFormat; // what Qt's reader detects from the content: "svg"
    const char* FileName; // a name with the format's usual suffix
    QByteArray Bytes;
};

// SVG, ICO, TIFF, WebP and XPM, in that order.
const std::vector<TForeignImage>& ForeignImages();
