#pragma once

#include "PathSearch.h"
#include "RasterCanvas.h"
#include "SceneCore.h"

#include <cstddef>
#include <vector>

// The window's fields that a step of the history restores besides the picture: the scene's core
// (the two points and the brush) and both lists. The pointer's own state (ptLast, iLineState) is
// not among them.
struct TSceneFields : TSceneCore {
    std::vector<TPoint> OpenList;
    std::vector<TPathNode> ClosedList;

    // The fields as Surface and Search hold them now.
    static TSceneFields Of(const TRasterCanvas& Surface, const TPathSearch& Search);
    // Whether Surface and Search hold these fields now; nothing is copied.
    bool bHeldBy(const TRasterCanvas& Surface, const TPathSearch& Search) const;
    // Gives Surface and Search these fields.
    void RestoreTo(TRasterCanvas& Surface, TPathSearch& Search) const;
    // The heap memory held, in bytes.
    std::size_t Bytes() const;

    friend bool operator==(const TSceneFields&, const TSceneFields&) = default;
};
