#pragma once

#include "PathSearch.h"

#include <QString>

class TSearchReplay;

// What a grid point is at a replay's step, in the order it is decided.
enum class TGridPointState { Taken, Waiting, Blocked, NotFoundYet };

// Point P at Replay's step: taken when ClosedList holds it, else waiting when OpenList holds it,
// else blocked when its pixel is pure black in the picture as it stands at that step, else not
// found yet.
TGridPointState GridPointState(const TSearchReplay& Replay, TPoint P);
// The state's word, as every window and reason says it: "taken", "waiting", "blocked", "not
// found yet".
QString GridPointStateText(TGridPointState State);
