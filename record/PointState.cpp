/*
 * Classifies a grid point by looking it up in the replay's two lists and then at its pixel, and
 * gives each state its word.
 */
#include "PointState.h"

#include "SearchReplay.h"

TGridPointState GridPointState(const TSearchReplay& Replay, TPoint P) {
    // The lists are asked before the pixel, so a listed point is taken or waiting whatever colour
    // it has.
    if (TPathSearch::iIndexOfPoint(Replay.ClosedList(), P) >= 0) {
        return TGridPointState::Taken;
    }
    if (TPathSearch::iIndexOfPoint(Replay.OpenList(), P) >= 0) {
        return TGridPointState::Waiting;
    }
    // The same read the search makes of a neighbour: only a pure black pixel blocks.
    if (Replay.Surface().GetPixel(P.X, P.Y) == clBlack) {
        return TGridPointState::Blocked;
    }
    return TGridPointState::NotFoundYet;
}

QString GridPointStateText(TGridPointState State) {
    switch (State) {
    case TGridPointState::Taken:
        return QStringLiteral("taken");
    case TGridPointState::Waiting:
        return QStringLiteral("waiting");
    case TGridPointState::Blocked:
        return QStringLiteral("blocked");
    case TGridPointState::NotFoundYet:
        // Shares the return below, which also gives the function a value on every path.
        break;
    }
    return QStringLiteral("not found yet");
}
