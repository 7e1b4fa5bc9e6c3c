#pragma once

#include "FormLayout.h"
#include "PathSearch.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "SceneFile.h"

#include <QString>
#include <optional>

// Picture drawn as the window draws it (DrawPicture), before its search, saved as a scene file at
// Path with its markers, its brush, the start mode and its client size at scroll offset 0; the
// save's error, if any.
inline std::optional<TSceneError> SaveUnsearchedScene(const TBenchPicture& Picture,
                                                      const QString& Path) {
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    return SaveSceneFile(Path, Canvas.Picture(),
                         {{Search.ptStart, Search.ptEnd, Canvas.Brush.Color},
                          FormLayout::StartPointer,
                          Canvas.ClientSize(),
                          {}});
}
