#pragma once

#include "KeyTable.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

// The step controls of a window that shows a search pass by pass: First, Previous, Play, Next
// and Last, the step slider, the speed box and the player behind Play, and the step keys (the key
// table's Home, Left, Space, Right and End) that press the buttons from any control of the window.
class TStepBar final {
public:
    // Where the shown search stands: its step and its last step.
    struct TPlace {
        long long Step = 0;
        long long LastStep = 0;
    };
    // What the bar asks of its window: where the search stands (nothing when there is none), to
    // show a step, and to show everything again after the player starts or stops.
    struct TWindow {
        std::function<std::optional<TPlace>()> Where;
        std::function<void(long long)> ShowStep;
        std::function<void()> Refresh;
    };

    // Serves Served with the step keys of Keys' rows in the key table; FirstTip and LastTip say
    // what the first and last steps show. Each tip ends in its key, as the table names it.
    TStepBar(TWindow Served, TKeyWindow Keys, const QString& FirstTip, const QString& LastTip);

    // Tip, then the name of the key the table gives Action in Window: "One pass on (Right)".
    static QString TipWithKey(const QString& Tip, TKeyWindow Window, TKeyAction Action);
    // Asked before a step one pass on (Next pass, its key, Play): true when the window took the
    // step itself, and none is shown; Play then pauses. By default every step is shown.
    void SetForward(std::function<bool()> TakeForward) { Forward = std::move(TakeForward); }

    // Adds the five buttons and the slider to Row, in that order, the slider stretching.
    void AddButtonsAndSlider(QBoxLayout& Row);
    QSpinBox& SpeedBox() { return Speed; }
    // Enables the controls while there is a search, and shows its step and the player's state.
    void Refresh();
    void Stop() { Player.stop(); }
    bool bPlaying() const { return Player.isActive(); }
    // The button that Key presses: the one of its row's step command, or null if it is none.
    QPushButton* ButtonFor(const QKeyEvent& Key);
    // Takes a step key of Event, claimed before any control's own use of it, and presses its
    // button once on the press; false for any other event. A held Space plays or pauses once
    // unless bRepeatSpace; a held arrow steps on.
    bool TakeKey(QEvent& Event, bool bRepeatSpace);

private:
    void StepBy(long long Delta);
    void TogglePlay();
    void PlayNext();

    TWindow Window;
    std::function<bool()> Forward;
    // The window whose rows of the key table the bar takes its keys from.
    TKeyWindow KeyWindow = TKeyWindow::Replay;
    QPushButton FirstButton{QStringLiteral("First step")};
    QPushButton PreviousButton{QStringLiteral("Previous pass")};
    QPushButton PlayButton{QStringLiteral("Play")};
    QPushButton NextButton{QStringLiteral("Next pass")};
    QPushButton LastButton{QStringLiteral("Last step")};
    QSlider StepSlider{Qt::Horizontal};
    QSpinBox Speed;
    QTimer Player;
};
