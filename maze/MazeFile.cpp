/*
 * Checks a window size given as text and writes the scene file of a maze made at a given size.
 * Both functions tell of failure through what they return.
 */
#include "MazeFile.h"

#include "FileWords.h"
#include "FormLayout.h"
#include "Maze.h"

#include <QRegularExpression>

std::optional<QSize> MazeWindowSize(const QString& Text) {
    // At most five digits a side, so toInt cannot overflow; signs, spaces and a capital X do not
    // match.
    static const QRegularExpression Pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch Match = Pattern.match(Text);
    if (!Match.hasMatch()) {
        return std::nullopt;
    }
    const QSize Size(Match.captured(1).toInt(), Match.captured(2).toInt());
    // The limits themselves are accepted: 240x240 passes, 239x240 does not.
    if (Size.width() < SmallestMazeWindow.width() || Size.height() < SmallestMazeWindow.height() ||
        Size.width() > LargestMazeWindow.width() || Size.height() > LargestMazeWindow.height()) {
        return std::nullopt;
    }
    return Size;
}

std::optional<TSceneError> WriteMazeScene(const QString& FileName, QSize WindowSize,
                                          std::uint32_t Seed) {
    const std::optional<TMaze> Maze = MakeMaze(WindowSize, {}, Seed);
    if (!Maze) {
        // Not at the sizes taken: a window of 240 x 240 holds nine cells.
        return TSceneError{CouldNotSave(FileName, QStringLiteral("no maze fits the window size"))};
    }
    // The fields come from the maze, so the saved start, end and brush agree with its picture.
    const TSceneState State{Maze->Fields, FormLayout::StartPointer, WindowSize, {}};
    return SaveSceneFile(FileName, Maze->Picture.Picture(), State);
}
