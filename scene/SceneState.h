#pragma once

#include "SceneFile.h"

#include <QString>
#include <variant>

// The state chunk: a PNG text chunk under SceneTextKey holding one line of space-separated
// name=value fields, the format version first, e.g.
//   version=1 ptStart=30,60 ptEnd=480,390 Brush=0 ModeIndex=0 ClientSize=680x441 ScrollOffset=0,0
// A later format that the fields above cannot carry gets a new version, which older readers refuse.
inline constexpr char SceneTextKey[] = "gridpath-scene";
inline constexpr int SceneFormatVersion = 1;

// The text of State, as the state chunk holds it.
QString SceneStateText(const TSceneState& State);

// Why a state chunk could not be read, in words for the user.
struct TStateFault {
    QString Reason;
};
// The fields in Text, every one exactly once, in order, and nothing else; an unknown version, a
// missing, repeated or added field or anything unparsable is a fault.
std::variant<TSceneState, TStateFault> ParseSceneState(const QString& Text);
// What of State a window cannot take with a picture of PictureSize: a mode index that is neither
// -1 nor an item of the mode box, an empty client area, a negative scroll offset, or a client
// area at its offset reaching beyond the picture. Saving refuses such fields, opening too.
std::optional<TStateFault> StateMisfit(const TSceneState& State, QSize PictureSize);
