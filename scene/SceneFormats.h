#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <span>

// The image formats the loader reads, and no others: the one list that the loader's check, the
// open dialog's filter, the refusal message, --help, the README and the manual page all follow.

// One format the loader reads.
struct TSceneFormat {
    const char* Name;     // as the user reads it: "PNG"
    const char* QtFormat; // the format Qt's reader detects from a file's content: "png"
    const char* Patterns; // the open dialog's file patterns, space-separated: "*.png"
};

// Every format read, in the order the texts name them.
std::span<const TSceneFormat> SceneFormats();
// The format whose Qt format is QtFormat (as QImageReader::format() gives it), or null when the
// loader does not read it.
const TSceneFormat* SceneFormatOf(const QByteArray& QtFormat);
// The formats' names, in order: "PNG", "JPEG", ...
QStringList SceneFormatNames();
// Every format's file patterns, in order.
QStringList SceneFormatPatterns();
