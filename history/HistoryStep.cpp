#include "HistoryStep.h"

#include <utility>

namespace {

// The picture becomes Picture; as a picture never shrinks, it covers what the surface had grown
// to meanwhile, in clBtnFace, which is what the grown part held in the state given back.
void ReplacePicture(TRasterCanvas& Surface, const QImage& Picture) {
    const QSize Was = Surface.Picture().size();
    Surface.ReplacePicture(Picture);
    Surface.CoverPicture(Was);
}

} // namespace

THistoryStep::THistoryStep(std::shared_ptr<const TSceneFields> Before)
    : Before(std::move(Before))
    , After(this->Before) {}

void THistoryStep::AddTiles(std::shared_ptr<const TChangedTiles> Tiles) {
    if (Tiles && Tiles->Count() > 0) {
        Parts.push_back({std::move(Tiles), nullptr});
    }
}

void THistoryStep::SetPictureBefore(const QImage& Before) {
    bWhole = true;
    PictureBefore = Before;
}

void THistoryStep::SetAfter(std::shared_ptr<const TSceneFields> Fields) {
    After = std::move(Fields);
}

bool THistoryStep::bChangesNothing() const {
    return Parts.empty() && !bWhole && (Before == After || *Before == *After);
}

void THistoryStep::Undo(TRasterCanvas& Surface, TPathSearch& Search,
                        std::unique_ptr<TChangedTiles>& Spare) {
    if (bWhole) {
        PictureAfter = Surface.Picture(); // as the step left it, all later steps undone
        ReplacePicture(Surface, PictureBefore);
    }
    // Last part first: each part's tiles are as it left them once the parts after it are undone.
    for (auto Part = Parts.rbegin(); Part != Parts.rend(); ++Part) {
        if (!Part->After) {
            Part->After = Spare ? std::move(Spare) : std::make_unique<TChangedTiles>();
        }
        Surface.ExchangeTiles(*Part->Before, *Part->After);
    }
    Before->RestoreTo(Surface, Search);
}

void THistoryStep::Redo(TRasterCanvas& Surface, TPathSearch& Search,
                        std::unique_ptr<TChangedTiles>& Spare) {
    if (bWhole) {
        ReplacePicture(Surface, PictureAfter);
        PictureAfter = {}; // the surface's again
    }
    for (TPart& Part : Parts) {
        Surface.PutBack(*Part.After);
        if (!Spare) {
            Spare = std::move(Part.After);
        } else {
            Part.After.reset();
        }
    }
    After->RestoreTo(Surface, Search);
}

std::size_t THistoryStep::Bytes(bool bWithBefore) const {
    std::size_t Bytes = sizeof(*this) + Parts.capacity() * sizeof(TPart);
    if (bWithBefore) {
        Bytes += Before->Bytes();
    }
    if (After != Before) {
        Bytes += After->Bytes();
    }
    for (const TPart& Part : Parts) {
        Bytes += Part.Before->Bytes() + (Part.After ? Part.After->Bytes() : 0);
    }
    return Bytes;
}
