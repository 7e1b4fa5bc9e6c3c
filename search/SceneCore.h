#pragma once

#include "Canvas.h"

// The fields of a scene that a file keeps and a step of the history restores alike: the two
// points and the brush's colour. The file adds the window's own fields, the history the lists.
struct TSceneCore {
    TPoint ptStart;
    TPoint ptEnd;
    TColor Brush = clBtnFace; // the brush's colour value

    friend bool operator==(const TSceneCore&, const TSceneCore&) = default;
};
