#pragma once

#include "SceneFile.h"

// Whether an opened scene holds marks that only a search draws: its fields say a search ran
// since the last start or end was placed (the brush is none that a fresh window, a start or an
// end leaves), or its picture holds a pixel of the route discs' red, which no drawing tool gives.
bool bHoldsSearchMarks(const TOpenedScene& Scene);
