#pragma once

#include "PngCases.h"
#include "PreparedPictures.h"
#include "SceneState.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

// The largest serpentine maze after its search, as a scene to save and open.
struct TMazeScene {
    QImage Picture;
    TSceneState State;
};

// The largest maze (ScaledMazes) searched once, with its fields.
inline TMazeScene LargestMazeScene() {
    const TBenchPicture& Maze = ScaledMazes().back();
    const TRasterCanvas Canvas = SearchedOnce(Maze);
    TMazeScene Scene;
    Scene.Picture = Canvas.Picture();
    Scene.State.ptStart = Maze.Start;
    Scene.State.ptEnd = Maze.End;
    Scene.State.Brush = Canvas.Brush.Color;
    Scene.State.ClientSize = Maze.ClientSize;
    return Scene;
}

// The IDAT bomb opened by the benchmarks: 2 GiB of image data inflated, in about 2 MB.
inline QByteArray BenchIdatBomb() {
    return IdatBombPng(2048);
}

// A 64 x 64 picture behind a 100 MiB text chunk.
inline QByteArray BenchLongText() {
    return PngWithText({64, 64}, QStringLiteral("Comment"), qsizetype{100} << 20);
}

// Writes Bytes to Path, or stops the program saying which.
inline void WriteBenchFile(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size()) {
        qFatal("cannot write %s", qPrintable(Path));
    }
}
