#pragma once

#include "FormLayout.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QTest>
#include <QWindow>

// Drives a shown TForm1 in-process as a user's mouse does: every event takes the window system's
// path, so that the pointer hold and the widget under the pointer decide where it lands, and the
// events it sets off are handled before the call returns. Positions are client points. Header-only,
// as ShownForm.h: it needs Qt Test, which the programs using it link.
//
//     TFormDriver Driver{Form};
//     Driver.PlaceStart({90, 150});
//     Driver.PlaceEnd({420, 150});
//     Driver.DrawWall({{240, 60}, {240, 270}});
//     Driver.Search();
class TFormDriver {
public:
    // Drives Form, which must be shown and outlive the driver.
    explicit TFormDriver(TForm1& Form)
        : Form(Form) {}

    // Whether each release lets a double click's time pass, so that the next press counts as a
    // press of its own, as Qt Test's clicks do. Off, the clock moves one millisecond per event and
    // by what Wait adds, and presses close together make double clicks.
    bool bSeparateClicks = true;

    // Presses Button at At; it is held until its release.
    void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
        Held |= Button;
        Send(QEvent::MouseButtonPress, Button, At);
    }
    // Moves the pointer to At, with what is held still held.
    void Move(QPoint At) { Send(QEvent::MouseMove, Qt::NoButton, At); }
    // Lets Button go at At.
    void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
        Held &= ~Qt::MouseButtons(Button);
        Send(QEvent::MouseButtonRelease, Button, At);
        if (bSeparateClicks) {
            QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        }
    }
    // A press and a release at At.
    void Click(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
        Press(At, Button);
        Release(At, Button);
    }
    // A left-button stroke: to the first point, pressed there, on through the rest and released
    // at the last.
    void Stroke(const QList<QPoint>& Points) {
        Move(Points.front());
        Press(Points.front());
        for (const QPoint& P : Points.mid(1)) {
            Move(P);
        }
        Release(Points.back());
    }
    // Picks the mode by its item in the combo box; NoMode selects none.
    void SetMode(FormLayout::TMode Mode) { Form.ComboBox1.setCurrentIndex(Mode); }
    // In "Start Pointer" mode, a click at At: the start goes there.
    void PlaceStart(QPoint At) {
        SetMode(FormLayout::StartPointer);
        Click(At);
    }
    // In "End Pointer" mode, a click at At: the end goes there.
    void PlaceEnd(QPoint At) {
        SetMode(FormLayout::EndPointer);
        Click(At);
    }
    // In "Line" mode, a stroke through Points: a wall along them.
    void DrawWall(const QList<QPoint>& Points) {
        SetMode(FormLayout::Line);
        Stroke(Points);
    }
    // A left click in the middle of "Search".
    void Search() { Click(Form.Button1.geometry().center()); }
    // Lets Ms milliseconds pass before the next event.
    void Wait(int Ms) { QTest::lastMouseTimestamp += Ms; }
    // The buttons held down.
    Qt::MouseButtons HeldButtons() const { return Held; }

private:
    // On the clock Qt Test's own mouse functions use, so that events of both stay in order.
    void Send(QEvent::Type Type, Qt::MouseButton Button, QPoint At) {
        QTest::lastMouseTimestamp += 1;
        QWindow* Window = Form.windowHandle();
        const QPointF Local(Form.viewport()->mapTo(&Form, At));
        qt_handleMouseEvent(Window, Local, Window->mapToGlobal(Local), Held, Button, Type,
                            Qt::NoModifier, QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }

    TForm1& Form;
    Qt::MouseButtons Held = Qt::NoButton;
};
