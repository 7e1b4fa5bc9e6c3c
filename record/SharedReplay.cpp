/*
 * Keeps one replay for all windows and signals each change to them. Load replaces it only when the
 * recorder hands over a new click; otherwise the current one, or null, is returned.
 */
#include "SharedReplay.h"

TSharedReplay::TSharedReplay(TClickRecorder& Recorder)
    : Recorder(Recorder) {}

TSharedReplay::~TSharedReplay() = default;

TSearchReplay* TSharedReplay::Load() {
    std::optional<TClickRecord> Record = Recorder.Take();
    if (Record) {
        Drop(); // its picture goes before the next is made
        Current = std::make_unique<TSearchReplay>(std::move(*Record));
        emit Loaded();
    }
    return Current.get();
}

void TSharedReplay::Drop() {
    if (Current) {
        // Sent while the replay still exists, so that listeners can let go of it.
        emit Leaving();
        Current.reset();
    }
}

void TSharedReplay::Seek(long long Step) {
    if (Current) {
        Current->Seek(Step);
        emit Moved();
    }
}

void TSharedReplay::SetOpenedMarks(bool bHeld) {
    if (bHeld != bMarksOpened) {
        bMarksOpened = bHeld;
        emit OpenedMarksChanged();
    }
}
