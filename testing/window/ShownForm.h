#pragma once

#include "Unit1.h"

#include <QTest>
#include <memory>

// A window that the offscreen tests of the form drive with Qt Test's input. Header-only: it needs
// Qt Test, which the tests using it link and the rest of this folder's users need not.

// How far a new window is brought up before a test drives it.
enum class TShownUntil { Exposed, Active };

// A new TForm (TForm1 or a test's subclass of it) shown and exposed, or activated too, with the
// pointer parked outside so that a test's first move is a move and reaches the window; null if
// the window did not get so far.
template <class TForm = TForm1>
std::unique_ptr<TForm> ShownForm(TShownUntil Until = TShownUntil::Exposed) {
    auto Form = std::make_unique<TForm>();
    Form->show();
    if (Until == TShownUntil::Active) {
        Form->activateWindow();
        if (!QTest::qWaitForWindowActive(Form.get())) {
            return nullptr;
        }
    } else if (!QTest::qWaitForWindowExposed(Form.get())) {
        return nullptr;
    }
    QTest::mouseMove(Form->viewport(), {-50, -50});
    return Form;
}
