#pragma once

#include "SceneCore.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

// The fields a gridpath scene file keeps beside its picture: the scene's own and the window's.
struct TSceneState : TSceneCore {
    int ModeIndex = 0;   // the mode box's item index, a FormLayout::TMode (NoMode: none)
    QSize ClientSize;    // the client area's size
    QPoint ScrollOffset; // the scroll offset

    friend bool operator==(const TSceneState&, const TSceneState&) = default;
};

// A picture opened from a file or an image.
struct TOpenedScene {
    QImage Picture; // Format_RGB32, device pixel ratio 1, alpha laid over the window colour
    // Set for a gridpath scene file; its client area at its scroll offset lies within Picture.
    std::optional<TSceneState> State;
    QString Note; // for the user, e.g. that an animation opened at its first picture; else empty
};

// Why a file could not be opened or written: names the file and what is wrong, for a message box.
struct TSceneError {
    QString Message;
};

// The largest picture a scene may hold, in pixels.
inline constexpr int MaxSceneWidth = 7680;
inline constexpr int MaxSceneHeight = 4320;

// Opens a file of one of the formats read (SceneFormats.h, by its content), one image pixel to
// one picture pixel; any other file is refused. Checks the size from the header before decoding
// and caps the decoder's memory.
std::variant<TOpenedScene, TSceneError> OpenSceneFile(const QString& FileName);
// The same on a file's contents; Name stands for the file in messages (fuzzer, tests).
std::variant<TOpenedScene, TSceneError> OpenSceneBytes(const QByteArray& Bytes,
                                                       const QString& Name);
// The pasted image as a plain picture; too large: an error that says it is the pasted image.
std::variant<TOpenedScene, TSceneError> PlainScene(const QImage& Image);
// Writes Picture with State as a PNG, atomically (QSaveFile): on failure the old file is intact.
std::optional<TSceneError> SaveSceneFile(const QString& FileName, const QImage& Picture,
                                         const TSceneState& State);
// Writes FileName atomically (QSaveFile) with what Write puts on the device, which gives an empty
// text on success, else its reason: on any failure the old file is intact and nothing is left.
std::optional<TSceneError> SaveFileAtomically(const QString& FileName,
                                              const std::function<QString(QIODevice&)>& Write);
// The suffix of the files a save writes, without its dot.
inline constexpr char SceneSuffix[] = "png";
// The name a save writes: FileName with ".png" added when it lacks it.
QString WithPngSuffix(const QString& FileName);
