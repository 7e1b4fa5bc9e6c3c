/*
 * Records each change to a drawing surface and its search as a step that can be undone and redone.
 * Begin opens a step with the fields as they stand, the surface then collects the old tiles or the
 * whole old picture is held, and End closes the step and appends it. Done splits the list: steps
 * below it can be undone, those from it on redone. Undo and Redo refuse while a step is open, and
 * Trim then keeps the list within its step and byte limits.
 */
#include "History.h"

#include "ClickRecorder.h"

#include <algorithm>
#include <utility>
#include <vector>

THistory::THistory(TRasterCanvas& Surface, TPathSearch& Search, std::function<bool()> bStrokeGoesOn,
                   std::size_t MaxBytes, std::size_t MaxSteps)
    : Surface(Surface)
    , Search(Search)
    , bStrokeGoesOn(std::move(bStrokeGoesOn))
    , ByteLimit(MaxBytes)
    , StepLimit(MaxSteps) {}

// The surface holds a bare pointer to Part, so it must let go before Part is freed.
THistory::~THistory() {
    if (Part) {
        Surface.KeepChangedTiles(nullptr);
    }
}

// Reuses the last fields while they still match, so that one step's end and the next one's
// beginning share an object, which BytesOf relies on to count it once.
std::shared_ptr<const TSceneFields> THistory::Snapshot() {
    if (!Latest || !Latest->bHeldBy(Surface, Search)) {
        Latest = std::make_shared<const TSceneFields>(TSceneFields::Of(Surface, Search));
    }
    return Latest;
}

// RunSearch does not ask here: it passes TKeep::Shared itself.
THistory::TKeep THistory::KeepOf(TStepKind Kind) {
    switch (Kind) {
    case TStepKind::StartOver:
    case TStepKind::Open:
    case TStepKind::Paste:
    case TStepKind::Maze:
        return TKeep::Picture;
    case TStepKind::Marker:
    case TStepKind::Stroke:
    case TStepKind::Search:
        break;
    }
    return TKeep::Tiles;
}

namespace {

// What a step of kind Kind is called after "Undo " or "Redo ".
QString NameOf(THistory::TStepKind Kind) {
    switch (Kind) {
    case THistory::TStepKind::Marker:
        return QStringLiteral("marker");
    case THistory::TStepKind::Stroke:
        return QStringLiteral("stroke");
    case THistory::TStepKind::Search:
        return QStringLiteral("search");
    case THistory::TStepKind::StartOver:
        return QStringLiteral("start over");
    case THistory::TStepKind::Open:
        return QStringLiteral("open");
    case THistory::TStepKind::Paste:
        return QStringLiteral("paste");
    case THistory::TStepKind::Maze:
        return QStringLiteral("maze");
    }
    return {};
}

} // namespace

THistory::TNext THistory::Next() const {
    TNext Now;
    Now.bUndo = bCanUndo();
    if (Now.bUndo) {
        Now.UndoKind = Steps[Done - 1].Kind;
    }
    Now.bRedo = bCanRedo();
    if (Now.bRedo) {
        Now.RedoKind = Steps[Done].Kind;
    }
    return Now;
}

QString THistory::UndoText() const {
    return bCanUndo() ? QStringLiteral("Undo ") + NameOf(Steps[Done - 1].Kind) : QString();
}

QString THistory::RedoText() const {
    return bCanRedo() ? QStringLiteral("Redo ") + NameOf(Steps[Done].Kind) : QString();
}

// The texts are made only when they change: a search at the bound, whose step drops the oldest
// and leaves both texts as they were, makes none.
void THistory::Notify() {
    const TNext Now = Next();
    // Told is replaced before any signal goes out, so a slot that calls back into the history
    // compares with the new state.
    const TNext Was = std::exchange(Told, Now);
    if (Now.bUndo != Was.bUndo) {
        emit canUndoChanged(Now.bUndo);
    }
    if (Now.bUndo != Was.bUndo || (Now.bUndo && Now.UndoKind != Was.UndoKind)) {
        emit undoTextChanged(UndoText());
    }
    if (Now.bRedo != Was.bRedo) {
        emit canRedoChanged(Now.bRedo);
    }
    if (Now.bRedo != Was.bRedo || (Now.bRedo && Now.RedoKind != Was.RedoKind)) {
        emit redoTextChanged(RedoText());
    }
}

void THistory::RunSearch(TClickRecorder& Recorder) {
    // The surface keeps the click's pre-images for the recorder, not for this step.
    Begin(TStepKind::Search, TKeep::Shared);
    try {
        Recorder.Click(Surface, Search);
    } catch (...) {
        // Without those tiles the step could not be undone, nor the earlier ones from the picture
        // now left, so the whole history goes.
        Clear(); // the half-drawn click's tiles were not kept
        throw;
    }
    // One record of the tiles the click wrote, for the replay and for undo.
    EndAction(Recorder.LastChangedTiles());
}

void THistory::EndStroke() {
    End();
    Notify();
}

void THistory::EndAction(std::shared_ptr<const TChangedTiles> Tiles) {
    End(std::move(Tiles));
    // A stroke still under way continues as a step of its own, apart from the action that cut into
    // it. An empty function is tested first because calling it would throw.
    if (bStrokeGoesOn && bStrokeGoesOn()) {
        Begin(TStepKind::Stroke, TKeep::Tiles);
    }
    Notify();
}

void THistory::Begin(TStepKind Kind, TKeep Keep) {
    // Steps do not nest: one still open is closed and appended before the new one starts.
    if (Open) {
        End();
    }
    Open = std::make_unique<THistoryStep>(Snapshot());
    OpenKeep = Keep;
    OpenKind = Kind;
    if (Keep == TKeep::Tiles) {
        BeginPart();
    } else if (Keep == TKeep::Picture) {
        PictureBefore = Surface.Picture();
    }
}

void THistory::BeginPart() {
    Part = std::make_shared<TChangedTiles>();
    Surface.KeepChangedTiles(Part.get());
}

void THistory::EndPart() {
    // Detached first, so that nothing more is written to the set once it is compacted and handed
    // to the step.
    Surface.KeepChangedTiles(nullptr);
    Part->Compact();
    Open->AddTiles(std::move(Part));
    Part = nullptr;
}

void THistory::End(std::shared_ptr<const TChangedTiles> Tiles) {
    if (!Open) {
        return;
    }
    if (Part) {
        EndPart();
    }
    Open->AddTiles(std::move(Tiles));
    if (OpenKeep == TKeep::Picture) {
        Open->SetPictureBefore(PictureBefore);
        PictureBefore = {};
    }
    Open->SetAfter(Snapshot());
    std::unique_ptr<THistoryStep> Step = std::move(Open);
    // Returning here leaves the steps waiting for redo in place; only a real change discards them.
    if (Step->bChangesNothing()) {
        return;
    }
    // The undone steps start from a state this change has left, so they can no longer be redone.
    while (Steps.size() > Done) {
        PopBack();
    }
    WholeSteps += Step->bReplacesPicture();
    // Goes in with 0 bytes, which Recount subtracts before adding the real size to StepBytes.
    Steps.push_back({std::move(*Step), 0, OpenKind});
    Done = Steps.size();
    Recount(Done - 1);
    Trim();
}

void THistory::Clear() {
    if (Part) {
        Surface.KeepChangedTiles(nullptr);
        Part = nullptr;
    }
    Open = nullptr;
    PictureBefore = {};
    Steps.clear();
    StepBytes = 0;
    WholeSteps = 0;
    Done = 0;
    Spare = nullptr;
    Latest = nullptr;
    Notify();
}

// Changes the surface's geometry in the middle of a step. If the picture's size or scroll offset
// differs afterwards, the tiles so far are closed as one part and a new part begins, so a step may
// hold several, each for one geometry.
template <class ChangeFn> void THistory::Regrid(ChangeFn Change) {
    if (!Part) {
        Change();
        return;
    }
    // Nothing is written while the surface changes; the set must not see the picture grow.
    Surface.KeepChangedTiles(nullptr);
    const QSize Picture = Surface.Picture().size();
    const QPoint Scroll = Surface.ScrollOffset();
    Change();
    Surface.ContinueChangedTiles(Part.get());
    if (Surface.Picture().size() != Picture || Surface.ScrollOffset() != Scroll) {
        EndPart();
        BeginPart();
    }
}

void THistory::SetClientSize(QSize Size) {
    Regrid([&] { Surface.SetClientSize(Size); });
}

void THistory::SetScrollOffset(QPoint Offset) {
    Regrid([&] { Surface.SetScrollOffset(Offset); });
}

bool THistory::Undo() {
    if (Open || Done == 0) {
        return false;
    }
    // Lowered before the step is used, where Redo raises it after: with 3 steps and Done 3, Undo
    // takes Steps[2] and leaves 2, and Redo takes Steps[2] again and returns to 3.
    --Done;
    Steps[Done].Step.Undo(Surface, Search, Spare);
    Latest = Steps[Done].Step.FieldsBefore();
    // The step's size is taken afresh, as undoing may change what it holds.
    Recount(Done);
    Trim();
    Notify();
    return true;
}

bool THistory::Redo() {
    if (Open || Done == Steps.size()) {
        return false;
    }
    Steps[Done].Step.Redo(Surface, Search, Spare);
    Latest = Steps[Done].Step.FieldsAfter();
    Recount(Done);
    ++Done;
    Trim();
    Notify();
    return true;
}

std::size_t THistory::Bytes() const {
    std::size_t Bytes = StepBytes + (Spare ? Spare->Bytes() : 0);
    if (WholeSteps > 0) {
        // Pictures are told apart by their pixel buffer, since copies of a QImage share one. Two
        // steps holding the same 4 MB image add 4 MB, not 8, and nothing if the surface still
        // shows it.
        std::vector<const uchar*> Counted{Surface.Picture().constBits()};
        for (const TKept& Kept : Steps) {
            Kept.Step.ForEachPicture([&](const QImage& Picture) {
                if (!Picture.isNull() && std::find(Counted.begin(), Counted.end(),
                                                   Picture.constBits()) == Counted.end()) {
                    Counted.push_back(Picture.constBits());
                    Bytes += static_cast<std::size_t>(Picture.sizeInBytes());
                }
            });
        }
    }
    return Bytes;
}

std::size_t THistory::BytesOf(std::size_t Index) const {
    const THistoryStep& Step = Steps[Index].Step;
    // The fields before a step are charged to it only when the previous step does not already hold
    // them as its fields after.
    return Step.Bytes(Index == 0 || Step.FieldsBefore() != Steps[Index - 1].Step.FieldsAfter());
}

// Keeps StepBytes equal to the sum of the steps' Bytes; needed whenever a step or its predecessor
// changes.
void THistory::Recount(std::size_t Index) {
    StepBytes -= Steps[Index].Bytes;
    Steps[Index].Bytes = BytesOf(Index);
    StepBytes += Steps[Index].Bytes;
}

// Needs Done above 0, as the dropped step is one that could be undone and the later indexes all
// move down by one.
void THistory::PopFront() {
    StepBytes -= Steps.front().Bytes;
    WholeSteps -= Steps.front().Step.bReplacesPicture();
    Steps.pop_front();
    --Done;
    if (!Steps.empty()) {
        Recount(0); // its fields before it are no longer the dropped step's
    }
}

// Leaves Done alone, so the last step must be one waiting for redo.
void THistory::PopBack() {
    StepBytes -= Steps.back().Bytes;
    WholeSteps -= Steps.back().Step.bReplacesPicture();
    Steps.pop_back();
}

// Gives up Spare first, then the oldest undo steps, then the redo steps farthest ahead, so the
// rest stay in one unbroken run around the present state. With 3 steps and Done 1, the first goes,
// then the last. A single step over the byte limit empties the list.
void THistory::Trim() {
    if (Spare && Bytes() > ByteLimit) {
        Spare = nullptr;
    }
    while (!Steps.empty() && (Steps.size() > StepLimit || Bytes() > ByteLimit)) {
        if (Done > 0) {
            PopFront();
        } else {
            PopBack();
        }
    }
}
