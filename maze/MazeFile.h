#pragma once

#include "SceneFile.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// The window sizes a maze scene is made for, from the smallest to the largest picture a scene
// holds.
inline constexpr QSize SmallestMazeWindow(240, 240);
inline constexpr QSize LargestMazeWindow(MaxSceneWidth, MaxSceneHeight);

// The window size Text gives as WIDTHxHEIGHT in pixels, when it is one from SmallestMazeWindow
// to LargestMazeWindow; none otherwise.
std::optional<QSize> MazeWindowSize(const QString& Text);

// Writes to FileName, atomically, the scene of a fresh start at WindowSize, unscrolled, with the
// maze of Seed drawn on it (MakeMaze) and the mode a fresh start's. A failure names the file and
// leaves any old one as it was. Needs a QGuiApplication, for the label's font.
std::optional<TSceneError> WriteMazeScene(const QString& FileName, QSize WindowSize,
                                          std::uint32_t Seed);
