#pragma once

#include "ClickRecorder.h"
#include "FormLayout.h"
#include "History.h"
#include "KeyTable.h"
#include "Label.h"
#include "PathSearch.h"
#include "RasterCanvas.h"
#include "SceneDocument.h"
#include "SceneHost.h"
#include "SharedReplay.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class TReplayWindow;
class TCompareWindow;
class TKeysWindow;

// The mouse buttons the pointer handlers tell apart.
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Holds the window's picture; a base of TForm1 so that it exists before the search is handed it.
struct TFormSurface {
    // The picture: drawn on by the pointer handlers and the search, painted whole on repaint.
    TRasterCanvas Surface{FormLayout::ClientSize};
};

// The main window. The viewport is the client area; its picture is the obstacle map.
class TForm1 : public QAbstractScrollArea,
               private TFormSurface,
               public TPathSearch,
               private TSceneHost {
    Q_OBJECT

public:
    // Builds the window from its form definition, then runs FormCreate.
    TForm1();
    // Runs FormDestroy.
    ~TForm1() override;

    // 0 while an obstacle stroke is being drawn, 3 otherwise.
    std::int32_t iLineState = 3;
    // The last snapped pointer position seen.
    TPoint ptLast;

    TLabel Label1{viewport()};
    QComboBox ComboBox1{viewport()};
    QPushButton Button1{viewport()};

    // The label's rectangle in the picture: the designed top-left corner, sized to its caption in
    // the window font.
    static QRect Label1Bounds();
    // The mode (a FormLayout::TMode): the first item that the combo box's text begins with,
    // ignoring case, or NoMode.
    int ComboBox1ItemIndex() const;
    // The picture, as the search reads it.
    const TRasterCanvas& Picture() const { return Surface; }
    // Opens the "Search replay" window on the last search, or raises it (Ctrl+R).
    void OpenReplay();
    // Opens the replay window on the last search with practice on, from step 0 (Ctrl+Shift+R).
    void OpenPractice();
    // The replay window, or null before it was first opened.
    TReplayWindow* Replay() const { return ReplayWindow.get(); }
    // Takes back the last step: the picture and the fields as they were before it (Ctrl+Z).
    void Undo();
    // Does again the last step taken back: the picture and the fields as it left them
    // (Ctrl+Shift+Z, Ctrl+Y).
    void Redo();
    // The undo history of the picture and the fields.
    const THistory& History() const { return UndoHistory; }
    // Ctrl+C: TSceneDocument::CopyPicture.
    void CopyPicture() { SceneDocument.CopyPicture(); }
    // Ctrl+V: TSceneDocument::PastePicture.
    void PastePicture() { SceneDocument.PastePicture(); }
    // Ctrl+S: TSceneDocument::SaveScene.
    void SaveScene() { SceneDocument.SaveScene(); }
    // Ctrl+O: TSceneDocument::OpenScene.
    void OpenScene() { SceneDocument.OpenScene(); }
    // TSceneDocument::OpenFile; also for the file named on the command line.
    bool OpenFile(const QString& FileName) { return SceneDocument.OpenFile(FileName); }
    // Opens FileName and, once it opened, searches and practises on the search in the replay
    // window from step 0 (gridpath --practise FILE).
    void PractiseOn(const QString& FileName);
    // The fields a save keeps beside the picture, as they stand.
    TSceneState SceneState() const override;
    // TSceneDocument::ReplaceScene, where every open and paste ends.
    QString ReplaceScene(const TOpenedScene& Scene, TSceneSource Source = TSceneSource::File) {
        return SceneDocument.ReplaceScene(Scene, Source);
    }
    // Opens the "Compare searches" window on the last search, or raises it (Ctrl+K).
    void OpenCompare();
    // The comparison window, or null before it was first opened.
    TCompareWindow* Compare() const { return CompareWindow.get(); }
    // Opens the "Keys" window, which lists the keys of every window, or raises it (F1, in every
    // window).
    void ShowKeys();
    // The Keys window, or null before it was first opened.
    TKeysWindow* Keys() const { return KeysWindow.get(); }

    // A fresh window: no stroke in progress, both lists empty.
    void FormCreate(TObject* Sender);
    // Releases both lists.
    void FormDestroy(TObject* Sender);
    // Places a marker or starts a stroke, by mode, at the snapped position.
    void FormMouseDown(TMouseButton Button, int X, int Y);
    // Draws the stroke's next segment if one is in progress, and remembers the position.
    void FormMouseMove(int X, int Y);
    // A left release ends any stroke.
    void FormMouseUp(TMouseButton Button, int X, int Y);
    // Ctrl+N: the picture and the fields as a fresh start gives them at the current size and
    // scroll offset; any stroke ends and any pointer hold with it. The mode is kept.
    void StartOver();
    // Ctrl+M: as StartOver, with a maze of a new seed drawn in the drawing field and the start
    // and the end placed in its corners (MakeMaze), as one step; the seed is told where the window
    // explains itself. Where no maze fits, a message says so and nothing changes.
    void DrawMaze();
    // The seed of the last maze Ctrl+M drew; none before the first.
    std::optional<std::uint32_t> MazeSeed() const { return LastMazeSeed; }

protected:
    // Runs Handler, the program's work for one event. A std::exception escaping it is shown by the
    // application's default handler right here, before it reaches Qt: Qt's Gui and Widgets
    // libraries are built without exception support, so unwinding through them would skip their
    // clean-up. Virtual so that a test can make a handler fail as the platform may (memory
    // exhaustion).
    void Deliver(const std::function<void()>& Handler) override;
    // Shows Text in a message box over the window and returns once it is dismissed. A test may
    // read the message instead.
    void ShowMessage(const QString& Text) override;
    // The save dialog Question asks for; a test may answer instead.
    QString AskSaveFileName(const TFileQuestion& Question) override;
    // The open dialog Question asks for; a test may answer instead.
    QString AskOpenFileName(const TFileQuestion& Question) override;
    // A drag the document takes may be dropped; the drop is the document's (TSceneDocument::Drop).
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    // Return and Enter on the focused Button1 press it, as Space does; Up and Down (and Page Up
    // and Page Down) in ComboBox1 step the mode; the picture keys are taken from ComboBox1's text
    // field, which would claim some of them. The first focus ComboBox1 gets selects its text.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int dX, int dY) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    // A function of the window that a key runs.
    using TCommand = void (TForm1::*)();
    // The window's function for Action, or null for an action the window binds nothing to.
    static TCommand CommandFor(TKeyAction Action);
    // Whether Key is one of the picture keys, which win over the mode box's own use of them.
    static bool bPictureKey(const QKeyEvent& Key);
    // Whether a mouse button pressed in the drawing field is still held: the picture keys wait.
    bool bHeldInField() const;
    // Makes a window-wide action of each of the window's rows in the key table that has a
    // function here.
    void DefineKeys();
    // The picture, for the document.
    const QImage& ScenePicture() const override { return Surface.Picture(); }
    // The viewport's size.
    QSize ClientAreaSize() const override { return viewport()->size(); }
    // The largest client area the desktop of the window's screen leaves it, less its frame.
    QSize AvailableClientSize() const override;
    // As wide and high as the scroll bars are thick: a field smaller than that is all but hidden
    // by the window's frame and bars.
    QSize SmallestClientSize() const override;
    // Resizes the window so that its client area is Client, scroll bars and all, and moves it
    // where it lies within the desktop of its screen, frame included, as far as it fits.
    void FitClientArea(QSize Client);

    // Runs Button1Click, keeping what the replay window needs of it.
    void RecordedSearch();

    // Moves the windows that show the last search to a new click, or lets its replay go when
    // none of them is shown.
    void ClickRecorded();

    // What the replay needs of each click; only read by the windows that show it.
    TClickRecorder Recorder;
    TSharedReplay Replays{Recorder};
    std::unique_ptr<TReplayWindow> ReplayWindow;
    // Every action that changes the picture or the fields, as a step to take back.
    THistory UndoHistory{Surface, *this, [this] { return iLineState == 0; }};
    // Replaces the scene as one step of the history; see TSceneHost::TakeScene.
    TClientArea TakeScene(const TOpenedScene& Scene, TClientArea Asked,
                          TSceneSource Source) override;
    // TakeScene's work, which it keeps as one step of the history. The picture becomes Scene's,
    // with the window colour beyond it and the controls' rectangles closed as ever; the stroke
    // ends and both lists are emptied. With a saved state: its fields and mode; without: a fresh
    // start's fields and the mode kept.
    void TakeSceneFields(const TOpenedScene& Scene, TClientArea Asked);
    std::unique_ptr<TCompareWindow> CompareWindow;
    std::unique_ptr<TKeysWindow> KeysWindow;

    // The window, its controls, their texts, places and tab order, and the event wiring.
    void DefineForm();
    // The names, descriptions and roles that screen readers read.
    void SetUpAccessibility();
    // Where presses stop at a child control.
    void ReserveControlAreas();
    // The picture a fresh start gives, at the client area's size and scroll offset: the window
    // colour, the label's face, and the controls' rectangles closed to reads and drawing.
    void SetUpPicture();
    // Everything a fresh start sets, as one step of Kind: the points at (0, 0), both lists empty,
    // any stroke and pointer hold ended; then TakePicture sets the picture and may place the
    // points.
    void StartAfresh(THistory::TStepKind Kind, const std::function<void()>& TakePicture);
    // Tells the maze's seed in the drawing field's description and the Search tooltip.
    void SayMazeSeed(std::uint32_t Seed, QSize ClientSize, QPoint ScrollOffset);
    // Fits the scroll bars to the controls' extent and the client area's size.
    void UpdateScrollBars();
    // Fits the scroll bars to the controls' extent and a client area of the given size.
    void FitScrollBars(QSize Client);
    // Selects the item Step places after the mode's item (before it when negative), staying at
    // the ends; with no item selected, the first.
    void StepMode(int Step);
    // Whether a pointer position in the client area lies over a child control.
    bool bOverControl(QPoint P) const;
    // Whether a move to client position P reaches FormMouseMove.
    bool bMoveReachesForm(QPoint P, bool bLeftHeld) const;

    // Set by StartOver while a button is held: the hold it ended stays ended until every button
    // is up, so the pointer counts as held by nothing, as in a window just opened.
    bool bHoldEnded = false;
    // The seed of the last maze drawn; none before the first.
    std::optional<std::uint32_t> LastMazeSeed;
    // Whether ComboBox1 has had the focus yet.
    bool bModeBoxFocused = false;
    // The buttons held since a press in the drawing field, as its last pointer event gave them.
    Qt::MouseButtons FieldButtons = Qt::NoButton;
    // Opens, saves, pastes, copies and drops the scene, asking this window what it needs.
    TSceneDocument SceneDocument{*this};
    // One action per row of the window's keys that runs a function of it, in the table's order.
    std::vector<std::unique_ptr<QAction>> KeyActions;
};
