#pragma once

#include "ChangedTiles.h"
#include "HistoryStep.h"
#include "PathSearch.h"
#include "RasterCanvas.h"
#include "SceneFields.h"

#include <QPoint>
#include <QSize>
#include <cstddef>
#include <deque>
#include <memory>

// The undo history of one picture and its fields: every action that changes them is one step,
// which undo takes back and redo does again, pixel for pixel and field by field, whatever resizes
// and scrolls came between. It keeps only what each step changed and is bounded in bytes and in
// steps, dropping the oldest first.
class THistory {
public:
    static constexpr std::size_t DefaultMaxBytes = std::size_t{512} << 20;
    static constexpr std::size_t DefaultMaxSteps = 1000;

    // How a step keeps what its action changes.
    enum class TKeep {
        Tiles,   // the surface keeps the pre-image of every tile the action writes
        Shared,  // the action keeps them itself and hands them to End
        Picture, // the action replaces the picture, which is kept whole
    };

    // The history of Surface's picture and the fields of Surface and Search, which must outlive
    // it; at most MaxBytes and MaxSteps are kept.
    THistory(TRasterCanvas& Surface, TPathSearch& Search, std::size_t MaxBytes = DefaultMaxBytes,
             std::size_t MaxSteps = DefaultMaxSteps);
    // Stops the surface keeping pre-images for an open step.
    ~THistory();
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    // Before an action that may change the picture or the fields: opens a step, ending the open
    // one first.
    void Begin(TKeep Keep);
    // After the action: the open step is kept unless it changed nothing, what could have been
    // redone is dropped, and the oldest steps go while the bound is exceeded. For a Shared step,
    // Tiles are what the action wrote, as they were before it.
    void End(std::shared_ptr<const TChangedTiles> Tiles = nullptr);
    // Whether a step is open.
    bool bOpen() const { return Open != nullptr; }
    // Forgets every step and any open one: the picture changed in a way no step can take back.
    void Clear();

    // Resizes Surface's client area or scrolls it; a step open meanwhile goes on keeping its
    // tiles on the grid that results.
    void SetClientSize(QSize Size);
    void SetScrollOffset(QPoint Offset);

    // Takes back the last step done, or does again the last undone; false, changing nothing,
    // when there is none or a step is open.
    bool Undo();
    bool Redo();
    std::size_t UndoCount() const { return Done; }
    std::size_t RedoCount() const { return Steps.size() - Done; }
    // The heap memory the history keeps, in bytes: a picture it shares with the surface is the
    // surface's, and one shared by several steps counts once.
    std::size_t Bytes() const;
    std::size_t MaxBytes() const { return ByteLimit; }
    std::size_t MaxSteps() const { return StepLimit; }

private:
    // The fields now, as the last snapshot when they are the same.
    std::shared_ptr<const TSceneFields> Snapshot();
    // Stops keeping tiles for the open step and adds what was kept to it.
    void EndPart();
    // Starts keeping tiles for the open step on the surface's grid now.
    void BeginPart();
    // Resizes or scrolls through Change; an open step's tiles go on in a new set if the grid moved.
    template <class ChangeFn> void Regrid(ChangeFn Change);
    // Drops steps, oldest done first, then the farthest undone, until within the bound.
    void Trim();
    void PopFront();
    void PopBack();
    // The bytes of Steps[Index], counting its fields before it unless the step before shares them.
    std::size_t BytesOf(std::size_t Index) const;
    // Steps[Index] changed what it keeps: its bytes counted again.
    void Recount(std::size_t Index);

    struct TKept {
        THistoryStep Step;
        std::size_t Bytes = 0; // as BytesOf counted it
    };

    TRasterCanvas& Surface;
    TPathSearch& Search;
    std::size_t ByteLimit = DefaultMaxBytes;
    std::size_t StepLimit = DefaultMaxSteps;
    std::deque<TKept> Steps;    // the oldest first
    std::size_t StepBytes = 0;  // the sum of the steps' Bytes
    std::size_t WholeSteps = 0; // steps that replaced the picture
    std::size_t Done = 0;       // Steps[0, Done) are done, the rest undone
    std::shared_ptr<const TSceneFields> Latest;
    std::unique_ptr<THistoryStep> Open;
    TKeep OpenKeep = TKeep::Tiles;
    std::shared_ptr<TChangedTiles> Part;  // the tiles the open step keeps on the surface's grid
    QImage PictureBefore;                 // of an open Picture step
    std::unique_ptr<TChangedTiles> Spare; // room for the tiles of the next step undone
};
