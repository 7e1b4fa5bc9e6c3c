#include "SceneFormats.h"

#include <array>

namespace {

// Qt reads more than these (SVG, ICO, TIFF, WebP, XPM, ... wherever its plug-ins are installed);
// each is a parser of its own that nobody here chose to trust, so a file of any of them is
// refused.
constexpr std::array<TSceneFormat, 7> Formats{{
    {"PNG", "png", "*.png"},
    {"JPEG", "jpeg", "*.jpg *.jpeg"},
    {"BMP", "bmp", "*.bmp"},
    {"GIF", "gif", "*.gif"},
    {"PBM", "pbm", "*.pbm"},
    {"PGM", "pgm", "*.pgm"},
    {"PPM", "ppm", "*.ppm"},
}};

} // namespace

std::span<const TSceneFormat> SceneFormats() {
    return Formats;
}

const TSceneFormat* SceneFormatOf(const QByteArray& QtFormat) {
    for (const TSceneFormat& Format : Formats) {
        if (QtFormat == Format.QtFormat) {
            return &Format;
        }
    }
    return nullptr;
}

QStringList SceneFormatNames() {
    QStringList Names;
    for (const TSceneFormat& Format : Formats) {
        Names << QLatin1String(Format.Name);
    }
    return Names;
}

QStringList SceneFormatPatterns() {
    QStringList Patterns;
    for (const TSceneFormat& Format : Formats) {
        Patterns << QLatin1String(Format.Patterns);
    }
    return Patterns;
}
