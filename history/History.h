#pragma once

#include "ChangedTiles.h"
#include "HistoryStep.h"
#include "PathSearch.h"
#include "RasterCanvas.h"
#include "SceneFields.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

class TClickRecorder;

// The undo history of one picture and its fields: every action that changes them is one step,
// which undo takes back and redo does again, pixel for pixel and field by field, whatever resizes
// and scrolls came between. It keeps only what each step changed and is bounded in bytes and in
// steps, dropping the oldest first. As Qt's QUndoStack does, it says when undo and redo become
// possible or impossible and what the next ones would take back or do again, so that a button or
// a menu can follow it; unlike QUndoStack, its bound is the bytes kept, not only the steps.
class THistory : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t DefaultMaxBytes = std::size_t{512} << 20;
    static constexpr std::size_t DefaultMaxSteps = 1000;

    // What a step is, which also says how it keeps what it changes.
    enum class TStepKind {
        Marker,    // a press that places a marker
        Stroke,    // a line drawn from a press to its release
        Search,    // a "Search" click
        StartOver, // the picture and the fields a fresh start gives
        Open,      // an opened file in place of the scene
        Paste,     // the clipboard's image in place of the scene
        Maze,      // a fresh start's picture and fields with a maze drawn on it
    };

    // The history of Surface's picture and the fields of Surface and Search, which must outlive
    // it; at most MaxBytes and MaxSteps are kept. bStrokeGoesOn tells whether a stroke is being
    // drawn now; none means never.
    THistory(TRasterCanvas& Surface, TPathSearch& Search,
             std::function<bool()> bStrokeGoesOn = nullptr, std::size_t MaxBytes = DefaultMaxBytes,
             std::size_t MaxSteps = DefaultMaxSteps);
    // Stops the surface keeping pre-images for an open step.
    ~THistory() override;
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    // Runs Action, which may change the picture or the fields, as one step of kind Kind, kept
    // unless it changed nothing; what could have been redone is dropped, and the oldest steps go
    // while the bound is exceeded. An open step (a stroke's) ends first, and a stroke that goes on
    // after Action goes on in a step of its own. If Action throws, its step stays open.
    template <class ActionFn> void Run(TStepKind Kind, ActionFn&& Action);
    // Runs Search's Button1Click through Recorder as one step, as Run does: the step keeps the
    // tiles the click recorded, the one copy the replay also reads, so that the surface keeps them
    // for the recorder alone. A click that throws records nothing, and the history is cleared: the
    // half-drawn click's tiles were not kept.
    void RunSearch(TClickRecorder& Recorder);
    // A press in the drawing field: runs Action, which places a marker or begins a stroke, as the
    // start of a step, ending an open step first. If a stroke goes on after Action, the step is
    // the stroke's and stays open until EndStroke, whatever else the press drew; otherwise it is
    // the marker's and is kept as Run keeps it.
    template <class ActionFn> void Press(ActionFn&& Action);
    // After the stroke's release, or a move that found it lost: its step is kept as Run keeps it.
    void EndStroke();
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
    // Whether Undo or Redo would do something now.
    bool bCanUndo() const { return !Open && Done > 0; }
    bool bCanRedo() const { return !Open && Done < Steps.size(); }
    // "Undo " or "Redo " and what the step Undo or Redo would take back or do again ("Undo
    // search", "Redo stroke"); empty when it would do nothing.
    QString UndoText() const;
    QString RedoText() const;
    std::size_t UndoCount() const { return Done; }
    std::size_t RedoCount() const { return Steps.size() - Done; }
    // The heap memory the history keeps, in bytes: a picture it shares with the surface is the
    // surface's, and one shared by several steps counts once.
    std::size_t Bytes() const;
    std::size_t MaxBytes() const { return ByteLimit; }
    std::size_t MaxSteps() const { return StepLimit; }

signals:
    // Each when its value changes: after a step is kept, undone, redone or dropped, the history
    // cleared, or a stroke's step opened or ended.
    void canUndoChanged(bool bCanUndo);
    void canRedoChanged(bool bCanRedo);
    void undoTextChanged(const QString& UndoText);
    void redoTextChanged(const QString& RedoText);

private:
    // How a step keeps what its action changes.
    enum class TKeep {
        Tiles,   // the surface keeps the pre-image of every tile the action writes
        Shared,  // the action keeps them itself and hands them to End
        Picture, // the action replaces the picture, which is kept whole
    };
    // How a step of kind Kind that Run runs keeps what it changes.
    static TKeep KeepOf(TStepKind Kind);
    // What Undo and Redo would do: now (Next), or as the signals last told it (Told).
    struct TNext {
        bool bUndo = false;
        TStepKind UndoKind = TStepKind::Marker; // when bUndo
        bool bRedo = false;
        TStepKind RedoKind = TStepKind::Marker; // when bRedo
    };
    TNext Next() const;
    // Emits the signals of what changed since they were last emitted.
    void Notify();
    // Runs Action; should it throw, the signals tell the step it left open before it goes on.
    template <class ActionFn> void Act(ActionFn& Action);
    // Opens a step of kind Kind kept as Keep, ending the open one first.
    void Begin(TStepKind Kind, TKeep Keep);
    // The open step is kept unless it changed nothing, what could have been redone is dropped,
    // and the oldest steps go while the bound is exceeded. For a Shared step, Tiles are what the
    // action wrote, as they were before it.
    void End(std::shared_ptr<const TChangedTiles> Tiles = nullptr);
    // After the action of a step that Run or RunSearch opened: ends the step (End), a stroke that
    // goes on goes on in a step of its own, and the signals tell what changed.
    void EndAction(std::shared_ptr<const TChangedTiles> Tiles = nullptr);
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
        TStepKind Kind = TStepKind::Marker;
    };

    TRasterCanvas& Surface;
    TPathSearch& Search;
    std::function<bool()> bStrokeGoesOn;
    std::size_t ByteLimit = DefaultMaxBytes;
    std::size_t StepLimit = DefaultMaxSteps;
    std::deque<TKept> Steps;    // the oldest first
    std::size_t StepBytes = 0;  // the sum of the steps' Bytes
    std::size_t WholeSteps = 0; // steps that replaced the picture
    std::size_t Done = 0;       // Steps[0, Done) are done, the rest undone
    std::shared_ptr<const TSceneFields> Latest;
    std::unique_ptr<THistoryStep> Open;
    TKeep OpenKeep = TKeep::Tiles;
    TStepKind OpenKind = TStepKind::Marker;
    std::shared_ptr<TChangedTiles> Part;  // the tiles the open step keeps on the surface's grid
    QImage PictureBefore;                 // of an open Picture step
    std::unique_ptr<TChangedTiles> Spare; // room for the tiles of the next step undone
    TNext Told;                           // as the signals last told it
};

template <class ActionFn> void THistory::Act(ActionFn& Action) {
    try {
        Action();
    } catch (...) {
        Notify();
        throw;
    }
}

template <class ActionFn> void THistory::Run(TStepKind Kind, ActionFn&& Action) {
    Begin(Kind, KeepOf(Kind));
    Act(Action);
    EndAction();
}

template <class ActionFn> void THistory::Press(ActionFn&& Action) {
    Begin(TStepKind::Marker, TKeep::Tiles);
    Act(Action);
    if (bStrokeGoesOn && bStrokeGoesOn()) {
        OpenKind = TStepKind::Stroke;
    } else {
        End();
    }
    Notify();
}
