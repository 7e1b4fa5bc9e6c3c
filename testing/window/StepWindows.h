#pragma once

#include "FormDriver.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>

// What the tests of the two windows that step through the last search (the replay and the
// comparison) share: the search they show, their opening keys typed into the main window, and
// their step keys typed into them. Header-only: it needs Qt Test, which its users link.

// A start, an end and a wall between them, placed as a user does, then "Search".
inline void SearchAroundWall(TForm1& Form) {
    TFormDriver Driver{Form};
    Driver.PlaceStart({90, 150});
    Driver.PlaceEnd({420, 150});
    Driver.DrawWall({{240, 60}, {240, 270}});
    Driver.Search();
}

// Ctrl+Letter as typed into whatever has the focus in the main window: the window that Opened
// of the form then names, once it is active; null if there is none or it did not become active.
template <class TWindow>
TWindow* PressCtrl(TForm1& Form, Qt::Key Letter, TWindow* (TForm1::*Opened)() const) {
    QWidget* Target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form;
    QTest::keyClick(Target, Letter, Qt::ControlModifier);
    TWindow* const Window = (Form.*Opened)();
    if (Window && !QTest::qWaitForWindowActive(Window)) {
        return nullptr;
    }
    return Window;
}

// Key as typed into whatever has the focus in Window.
inline void Key(QWidget& Window, Qt::Key Which) {
    QWidget* Target = Window.focusWidget() ? Window.focusWidget() : &Window;
    QTest::keyClick(Target, Which);
}

// Home, Left, Space, Right and End, in that order, typed into Window.
inline void PressEveryStepKey(QWidget& Window) {
    for (const Qt::Key K :
         {Qt::Key_Home, Qt::Key_Left, Qt::Key_Space, Qt::Key_Right, Qt::Key_End}) {
        Key(Window, K);
    }
}

// The rows of a test that types a window's opening key into each of the main window's controls:
// a column "control" for FocusFormControl.
inline void AddFormControlRows() {
    QTest::addColumn<int>("control");
    QTest::newRow("combo box") << 0;
    QTest::newRow("button") << 1;
    QTest::newRow("after a click in the drawing field") << 2;
}

// Gives the focus to the control of row Control of AddFormControlRows; false if it does not get
// it or does not keep it. The drawing field never takes the focus: a click there (in Line mode,
// where a click alone draws nothing) leaves it in the combo box.
inline bool FocusFormControl(TForm1& Form, int Control) {
    QWidget* const Controls[] = {&Form.ComboBox1, &Form.Button1, &Form.ComboBox1};
    QWidget* const Focused = Controls[Control];
    Focused->setFocus();
    if (!QTest::qWaitFor([Focused] { return QApplication::focusWidget() == Focused; })) {
        return false;
    }
    if (Control == 2) {
        TFormDriver(Form).Click({600, 60});
    }
    return QApplication::focusWidget() == Focused;
}
