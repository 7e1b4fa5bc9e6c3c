#pragma once

#include "FormDriver.h"
#include "MainWindowState.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

// What the tests of the two windows that step through the last search (the replay and the
// comparison) share: the search they show, their opening keys typed into the main window, and
// their step keys typed into them, and the ways of using them that leave the main window alone.
// Header-only: it needs Qt Test, which its users link.

// A start, an end and a wall between them, placed as a user does, then "Search".
inline void SearchAroundWall(TForm1& Form) {
    TFormDriver Driver{Form};
    Driver.PlaceStart({90, 150});
    Driver.PlaceEnd({420, 150});
    Driver.DrawWall({{240, 60}, {240, 270}});
    Driver.Search();
}

// A search whose end lies outside the window: in a 1000 x 441 window the start at (90, 120) and
// the end at (930, 330), the window shrunk to 680 x 441, a wall from (360, 60) to (360, 390),
// then "Search"; false if the window did not take either size. The picture keeps the end's disc
// beyond the window's right edge.
inline bool SearchWithEndOutside(TForm1& Form) {
    TFormDriver Driver{Form};
    const auto Sized = [&Form](QSize Size) {
        Form.resize(Size);
        return QTest::qWaitFor([&Form, Size] { return Form.Picture().ClientSize() == Size; });
    };
    if (!Sized({1000, 441})) {
        return false;
    }
    Driver.PlaceStart({90, 120});
    Driver.PlaceEnd({930, 330});
    if (!Sized({680, 441})) {
        return false;
    }
    Driver.DrawWall({{360, 60}, {360, 390}});
    Driver.Search();
    return true;
}

// The end placed at (420, 150) and the start dragged with the right button held out to (30000,
// 21000), far beyond the window and the picture, then "Search".
inline void SearchWithStartFarOutside(TForm1& Form) {
    TFormDriver Driver{Form};
    Driver.PlaceEnd({420, 150});
    Driver.SetMode(FormLayout::StartPointer);
    Driver.Press({90, 150});
    Driver.Move({30000, 21000});
    Driver.Press({30000, 21000}, Qt::RightButton);
    Driver.Release({30000, 21000}, Qt::RightButton);
    Driver.Release({30000, 21000});
    Driver.Search();
}

// Sets the zoom box of step window Window to Choice: "fit", "1x", ...
inline void ChooseStepZoom(QWidget& Window, const QString& Choice) {
    for (auto* Box : Window.findChildren<QComboBox*>()) {
        if (Box->accessibleName() == QStringLiteral("Zoom")) {
            Box->setCurrentIndex(Box->findText(Choice));
        }
    }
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

// The main window shown and active, searched round the wall, with the focus on the control of
// row Control of AddFormControlRows; null if it did not get so far.
inline std::unique_ptr<TForm1> SearchedWithFocusOn(int Control) {
    auto Form = ShownForm(TShownUntil::Active);
    if (!Form) {
        return nullptr;
    }
    SearchAroundWall(*Form);
    return FocusFormControl(*Form, Control) ? std::move(Form) : nullptr;
}

// True if, with the main window active again, Ctrl+Letter brings back Window, open already, and
// not a new one.
template <class TWindow>
bool PressingAgainRaises(TForm1& Form, Qt::Key Letter, TWindow* (TForm1::*Opened)() const,
                         const TWindow* Window) {
    Form.activateWindow();
    return QTest::qWaitForWindowActive(&Form) && PressCtrl(Form, Letter, Opened) == Window;
}

// What a test does with an open step window.
template <class TWindow> using TStepUse = std::function<void(TForm1&, TWindow&)>;

// Where a step window's search stands: its step and its last step.
template <class TWindow> using TStepPlace = std::pair<long long, long long> (*)(const TWindow&);

// The rows, in a column "use" of TStepUse<TWindow> (declared a metatype by the test), that use a
// step window's keys, player and zoom as a user does; Ctrl+Letter opens it again through Opened,
// and Place says where its search stands.
template <class TWindow>
void AddStepUseRows(Qt::Key Letter, TWindow* (TForm1::*Opened)() const, TStepPlace<TWindow> Place) {
    using TUse = TStepUse<TWindow>;
    QTest::addColumn<TUse>("use");
    QTest::newRow("open") << TUse([](TForm1&, TWindow&) {});
    QTest::newRow("step on") << TUse([](TForm1&, TWindow& W) {
        for (int i = 0; i < 3; ++i) {
            Key(W, Qt::Key_Right);
        }
    });
    QTest::newRow("last step, then first") << TUse([](TForm1&, TWindow& W) {
        Key(W, Qt::Key_End);
        Key(W, Qt::Key_Home);
    });
    QTest::newRow("play to the end") << TUse([Place](TForm1&, TWindow& W) {
        W.template findChild<QSpinBox*>()->setValue(60);
        Key(W, Qt::Key_Space);
        QVERIFY(W.bPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!W.bPlaying(), 20000);
        QCOMPARE(Place(W).first, Place(W).second);
    });
    QTest::newRow("every zoom") << TUse([](TForm1&, TWindow& W) {
        auto* Zoom = W.template findChild<QComboBox*>();
        for (int i = 0; i < Zoom->count(); ++i) {
            Zoom->setCurrentIndex(i);
        }
    });
    QTest::newRow("closed and opened again") << TUse([Letter, Opened](TForm1& F, TWindow& W) {
        Key(W, Qt::Key_End);
        W.close();
        F.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&F));
        PressCtrl(F, Letter, Opened);
        Key(W, Qt::Key_Left);
    });
}

// After the search round the wall, opens a step window with Ctrl+Letter, through Opened, and uses
// it with Use; true if the main window is then as it was before the window opened.
template <class TWindow>
bool UseLeavesTheMainWindow(Qt::Key Letter, TWindow* (TForm1::*Opened)() const,
                            const TStepUse<TWindow>& Use) {
    const auto Form = ShownForm(TShownUntil::Active);
    if (!Form) {
        return false;
    }
    SearchAroundWall(*Form);
    QApplication::processEvents();
    const TMainWindowState Before = StateOf(*Form);
    TWindow* const Window = PressCtrl(*Form, Letter, Opened);
    if (!Window) {
        return false;
    }
    Use(*Form, *Window);
    QApplication::processEvents();
    return StateOf(*Form) == Before;
}

// Whether Window reads over the accessibility bus as a frame named Title, as the main window
// does, with its controls under it.
inline bool bReadsAsFrameNamed(QWidget& Window, const QString& Title) {
    QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(&Window);
    return Reader && Reader->role() == QAccessible::Window &&
           Reader->text(QAccessible::Name) == Title && Reader->childCount() > 0;
}
