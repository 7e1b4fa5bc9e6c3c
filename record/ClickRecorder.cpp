/*
 * Wraps one search click so that the tiles it drew over, the points it began with and the picture
 * after it end up in one record. What BeforeClick saves waits in members until AfterClick joins it
 * with the search's result.
 */
#include "ClickRecorder.h"

void TClickRecorder::BeforeClick(TRasterCanvas& Surface, const TPathSearch& Search) {
    // Dropped first: its shared picture would otherwise make the click's first write copy it.
    Record.reset();
    Current = nullptr;
    std::unique_ptr<TChangedTiles> Set;
    // Dropping the last record may just have put its set in the pool, so this click can write into
    // it again.
    if (!Free->Sets.empty()) {
        Set = std::move(Free->Sets.back());
        Free->Sets.pop_back();
    } else {
        Set = std::make_unique<TChangedTiles>();
        ++SetsMadeCount;
    }
    Free->Sets.reserve(MaxFreeSets); // so that handing a set back never allocates
    // The deleter holds the pool weakly: a set that outlives the recorder, or finds the pool full,
    // is simply deleted.
    Current = std::shared_ptr<TChangedTiles>(
        Set.release(), [Weak = std::weak_ptr<TFreeSets>(Free)](TChangedTiles* Released) {
            std::unique_ptr<TChangedTiles> Owned(Released);
            if (const std::shared_ptr<TFreeSets> Pool = Weak.lock();
                Pool && Pool->Sets.size() < MaxFreeSets) {
                Pool->Sets.push_back(std::move(Owned));
            }
        });
    Surface.KeepChangedTiles(Current.get());
    ptStart = Search.ptStart;
    ptEnd = Search.ptEnd;
    Brush = Surface.Brush.Color;
}

void TClickRecorder::AfterClick(TRasterCanvas& Surface, const TPathSearch& Search) {
    Surface.KeepChangedTiles(nullptr);
    Record.emplace(
        TClickRecord{Surface, Current, ptStart, ptEnd, Brush, Search.Passes(), Search.Stopped()});
    Current = nullptr;
    ++Clicks;
}

void TClickRecorder::Click(TRasterCanvas& Surface, TPathSearch& Search) {
    BeforeClick(Surface, Search);
    try {
        Search.Button1Click(nullptr);
    } catch (...) {
        // The surface stops keeping pre-images, and the half-drawn click is no record.
        Surface.KeepChangedTiles(nullptr);
        Current = nullptr;
        throw;
    }
    AfterClick(Surface, Search);
}

std::optional<TClickRecord> TClickRecorder::Take() {
    std::optional<TClickRecord> Taken = std::move(Record);
    // A moved-from optional still holds a value; without this a second Take would hand out an
    // emptied record.
    Record.reset();
    return Taken;
}
