#include "SceneFields.h"

#include <algorithm>

TSceneFields TSceneFields::Of(const TRasterCanvas& Surface, const TPathSearch& Search) {
    return {Search.ptStart, Search.ptEnd, Surface.Brush.Color, Search.OpenList, Search.ClosedList};
}

void TSceneFields::RestoreTo(TRasterCanvas& Surface, TPathSearch& Search) const {
    Search.ptStart = ptStart;
    Search.ptEnd = ptEnd;
    Surface.Brush.Color = Brush;
    Search.OpenList = OpenList;
    Search.ClosedList = ClosedList;
}

std::size_t TSceneFields::Bytes() const {
    return OpenList.capacity() * sizeof(TPoint) + ClosedList.capacity() * sizeof(TPathNode);
}

bool operator==(const TSceneFields& A, const TSceneFields& B) {
    return A.ptStart == B.ptStart && A.ptEnd == B.ptEnd && A.Brush == B.Brush &&
           A.OpenList == B.OpenList &&
           std::equal(A.ClosedList.begin(), A.ClosedList.end(), B.ClosedList.begin(),
                      B.ClosedList.end(), [](const TPathNode& L, const TPathNode& R) {
                          return L.X == R.X && L.Y == R.Y && L.Parent == R.Parent;
                      });
}
