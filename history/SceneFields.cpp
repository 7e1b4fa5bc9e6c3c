/*
 * Copies the points, the brush colour and both lists out of the live surface and search, and
 * writes them back or compares them in place.
 */
#include "SceneFields.h"

TSceneFields TSceneFields::Of(const TRasterCanvas& Surface, const TPathSearch& Search) {
    return {
        {Search.ptStart, Search.ptEnd, Surface.Brush.Color}, Search.OpenList, Search.ClosedList};
}

void TSceneFields::RestoreTo(TRasterCanvas& Surface, TPathSearch& Search) const {
    Search.ptStart = ptStart;
    Search.ptEnd = ptEnd;
    Surface.Brush.Color = Brush;
    Search.OpenList = OpenList;
    Search.ClosedList = ClosedList;
}

// Counts capacity, not size, because room a list has reserved but not filled is held as well.
std::size_t TSceneFields::Bytes() const {
    return OpenList.capacity() * sizeof(TPoint) + ClosedList.capacity() * sizeof(TPathNode);
}

bool TSceneFields::bHeldBy(const TRasterCanvas& Surface, const TPathSearch& Search) const {
    return ptStart == Search.ptStart && ptEnd == Search.ptEnd && Brush == Surface.Brush.Color &&
           OpenList == Search.OpenList && ClosedList == Search.ClosedList;
}
