#pragma once

#include "SceneFile.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

// A file handed to Open and what opening it must do: the bad-input table that the scene file's
// test and the window's test both run.
struct TSceneCase {
    QString Name;     // the behaviour, as a test row names it
    QString FileName; // the file's name in the folder the cases are placed in
    // Loop: a symbolic link that leads to itself.
    enum class TKind { File, Folder, Missing, Pipe, Loop } Kind = TKind::File;
    QByteArray Bytes; // the file's contents, for a File

    bool bOpens = false;
    // Where it opens: the picture (RGB32), how far each channel may be from it, the fields and
    // whether a note comes with it.
    QImage Picture;
    int Tolerance = 0;
    std::optional<TSceneState> State;
    bool bNote = false;
    // Where it is refused: words the message holds beside the file's name.
    QString Reason;
};

// Every case, each named after the behaviour it shows; the files are small and made afresh.
const std::vector<TSceneCase>& SceneFileCases();
// Makes Case's file, folder, named pipe or loop of links in Folder (nothing for a missing file)
// and returns its path.
QString PlaceSceneCase(const TSceneCase& Case, const QString& Folder);

// What is wrong with Got against Expected: not RGB32 at pixel ratio 1, another size, or a pixel
// with a channel more than Tolerance away (the first such pixel named); empty when nothing is.
QString PictureDifference(const QImage& Got, const QImage& Expected, int Tolerance = 0);

// A picture of Size in many colours, every pixel another from its neighbours, for the cases and
// the round trips.
QImage PatternPicture(QSize Size);
