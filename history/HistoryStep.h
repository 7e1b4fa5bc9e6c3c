#pragma once

#include "ChangedTiles.h"
#include "PathSearch.h"
#include "RasterCanvas.h"
#include "SceneFields.h"

#include <QImage>
#include <cstddef>
#include <memory>
#include <vector>

// One step of the history: what one action changed, enough to take it back and to do it again
// without running anything. An action that draws keeps the tiles it wrote, as they were before
// it, in one set per grid it drew on (a resize or a scroll in the middle of a stroke moves the
// grid); the tiles as they were after it are read only when the step is undone. An action that
// replaces the picture keeps the picture before it whole, and the one after it only while the
// step is undone: done, that one is the surface's.
class THistoryStep {
public:
    // A step that began with the fields Before.
    explicit THistoryStep(std::shared_ptr<const TSceneFields> Before);

    // Adds the tiles a part of the action wrote, kept before it wrote them, after the parts added
    // so far; an empty set adds nothing.
    void AddTiles(std::shared_ptr<const TChangedTiles> Tiles);
    // Makes this a step that replaced the picture Before.
    void SetPictureBefore(const QImage& Before);
    // The fields when the action ended.
    void SetAfter(std::shared_ptr<const TSceneFields> After);
    const std::shared_ptr<const TSceneFields>& FieldsBefore() const { return Before; }
    const std::shared_ptr<const TSceneFields>& FieldsAfter() const { return After; }
    // Whether the step replaced the picture.
    bool bReplacesPicture() const { return bWhole; }
    // Whether undoing the step would change nothing: no tile written, no picture replaced, the
    // same fields.
    bool bChangesNothing() const;

    // From the picture and fields as the step left them back to those before it. Spare, when
    // set, is taken as the room for the tiles as the step left them.
    void Undo(TRasterCanvas& Surface, TPathSearch& Search, std::unique_ptr<TChangedTiles>& Spare);
    // From the picture and fields before the step to those after it; Spare, when empty, takes
    // back the room that Undo used.
    void Redo(TRasterCanvas& Surface, TPathSearch& Search, std::unique_ptr<TChangedTiles>& Spare);

    // The heap memory the step keeps, in bytes, its fields after it included and those before it
    // only when bWithBefore (the step before shares them, as a rule); without the pictures of a
    // step that replaced the picture, which the surface and other steps may share.
    std::size_t Bytes(bool bWithBefore) const;
    // Calls Visit with each picture a step that replaced the picture keeps.
    template <class VisitFn> void ForEachPicture(VisitFn Visit) const {
        if (bWhole) {
            Visit(PictureBefore);
            Visit(PictureAfter);
        }
    }

private:
    struct TPart {
        std::shared_ptr<const TChangedTiles> Before; // may be shared with the replay's record
        std::unique_ptr<TChangedTiles> After;        // read when undone; null while done
    };

    std::shared_ptr<const TSceneFields> Before;
    std::shared_ptr<const TSceneFields> After;
    std::vector<TPart> Parts; // in the order they were drawn
    bool bWhole = false;      // the picture replaced
    QImage PictureBefore;
    QImage PictureAfter; // only while undone
};
