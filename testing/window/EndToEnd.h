#pragma once

#include "FormLayout.h"
#include "PathSearch.h"
#include "RasterCanvas.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <functional>

// What the tests that drive the real program on a display server share: commands they run, the
// picture the window must show, drawn in-process, the comparison with the screen, and the user's
// steps each test takes through its own display server's input.

// Runs Program to its end and gives its standard output; empty, with a warning, if it failed.
QByteArray RunCommand(const QString& Program, const QStringList& Arguments, int TimeoutMs = 10000);
// Runs Program to its end; false, with a warning, if it failed.
bool CommandSucceeds(const QString& Program, const QStringList& Arguments, int TimeoutMs = 10000);

// The picture the program must show after the same input, drawn in-process.
struct TReferenceWindow {
    TRasterCanvas Canvas{FormLayout::ClientSize};
    TPathSearch Search{Canvas};

    TReferenceWindow();
    // Draws a marker disc of Colour around P, as a press in a marker mode does.
    void Disc(QPoint P, TColor Colour);
    // Becomes what a new reference window is: its picture, points (0, 0) and empty lists.
    void StartOver();
};

// Pixels that differ between the screen and the reference, outside the two controls; all of them
// when Shown is not the client area's size (no screenshot at all, for instance).
int ScreenDifferences(const QImage& Shown, const QImage& Expected);

// Waits up to twenty seconds (a loaded machine, a sanitizer build) until Screenshot shows Expected;
// gives the last screenshot.
QImage WaitForPicture(const std::function<QImage()>& Screenshot, const QImage& Expected);

// The input a user gives the real program, and its screen, on one display server. Positions are
// in the client area.
class TProgramDriver {
public:
    virtual ~TProgramDriver() = default;

    // Moves the pointer to P.
    virtual void MoveTo(QPoint P) = 0;
    // Presses the left button where the pointer is; false if it was not delivered.
    virtual bool Press() = 0;
    // Lets the left button go where the pointer is; false if it was not delivered.
    virtual bool Release() = 0;
    // A left click at P: a move, a press and a release unless the display server has its own.
    virtual void Click(QPoint P);
    // Selects the whole text of the focused field and types Typed in its place.
    virtual void ReplaceText(const QString& Typed) = 0;
    // Presses and lets go each key in turn where the keyboard focus is. Keys are named by their
    // X keysyms ("Down", "Tab", "space"); "ctrl+" before a name holds Control for that key.
    virtual void Keys(const QStringList& Names) = 0;
    // The client area as the screen shows it; a null image if it cannot be read.
    virtual QImage Screenshot() = 0;
    // Waits until a dialog titled Title shows and holds the keyboard focus; false if it never did.
    virtual bool DialogShown(const QString& Title) = 0;
    // Waits until the dialog titled Title is gone and the main window takes the keys again;
    // false if it stayed.
    virtual bool DialogClosed(const QString& Title) = 0;

    // Selects a mode by typing into the combo box, as a user would.
    void ChooseMode(const QString& Typed);
};

// The user's steps the display servers' tests share, each done on the real program through a
// driver and on the in-process reference, which then holds what the screen must show.
class TEndToEndScenario {
public:
    // Drives the program through Driver, which must outlive this object.
    explicit TEndToEndScenario(TProgramDriver& Driver);

    // Chooses the mode typed as Mode (none when empty) and clicks At; the start disc goes to
    // Snapped, the grid point the program snaps At to.
    void PlaceStart(QPoint At, QPoint Snapped, const QString& Mode = {});
    // As PlaceStart, for the end disc.
    void PlaceEnd(QPoint At, QPoint Snapped, const QString& Mode = QStringLiteral("end"));
    // The opening the tests share: the start clicked at (93, 214) in the mode typed as StartMode
    // (by default none: the mode the program starts in), and the end at (506, 207), both off the
    // grid so that the program snaps them.
    void PlaceStartAndEnd(const QString& StartMode = {});
    // Chooses the mode typed as Mode (none when empty) and drags the pointer through Path,
    // pressed at its first point and let go at its last; the stroke goes through Drawn, the grid
    // points the program snaps to. False if the press or the release was not delivered.
    bool DrawLine(const QList<QPoint>& Path, const QList<QPoint>& Drawn,
                  const QString& Mode = QStringLiteral("Li"));
    // The pointer's path of the tests' wall: pressed at (302, 58), by grid point (300, 60), then
    // three pixels past each grid line down x = 298 to (298, 393), by grid point (300, 390).
    static QList<QPoint> WallPath();
    // Clicks "Search"; the reference searches too.
    void Search();
    // The steps of a session both a fresh program and one started over take: PlaceStartAndEnd
    // with StartMode, the tests' wall, and "Search". False if a press or a release was not
    // delivered.
    bool ScriptedSession(const QString& StartMode);
    // Chooses "Li", presses at Pressed and drags to Dragged, then presses Ctrl+N with the button
    // still down; drags on over the combo box and out of the window and lets go there. The
    // reference starts over with the program. False if the press or the release was not
    // delivered.
    bool StartOverDuringStroke(QPoint Pressed, QPoint Dragged);
    // Waits up to twenty seconds (a loaded machine, a sanitizer build) until the screen shows
    // Expected; gives the last screenshot.
    QImage WaitForExpected();
    // With the screen showing Saved: Ctrl+S with Typed entered in the dialog, which must write
    // File; Ctrl+N, after which the screen is a fresh window's; Ctrl+O with File entered, after
    // which the screen shows Saved again. The reference ends started over. Empty when all went
    // so, else what went wrong first.
    QString SaveStartOverOpen(const QString& Typed, const QString& File, const QImage& Saved);
    // The reference search's route: its closed points from the end back to the start's
    // neighbour, each linked to the next by its parent.
    QList<QPoint> Route() const;

    TReferenceWindow Expected;

private:
    // Chooses the mode typed as Mode (none when empty) and clicks At.
    void PlaceMarker(QPoint At, const QString& Mode);

    TProgramDriver& Driver;
};
