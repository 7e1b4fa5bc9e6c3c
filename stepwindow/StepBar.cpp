/*
 * Turns clicks, slider moves, step keys and timer ticks into calls on the functions the window
 * hands over. The window owns the current step: a move that depends on it asks Where() afresh,
 * then passes a target to ShowStep(). Refresh() goes the other way and copies the window's place
 * into the controls. Step keys end as clicks on the buttons, so key and mouse share one path.
 * Where, ShowStep and Refresh are called unchecked and must be set; Forward may be empty.
 */
#include "StepBar.h"

#include <QSignalBlocker>
#include <algorithm>
#include <climits>
#include <utility>

QString TStepBar::TipWithKey(const QString& Tip, TKeyWindow Window, TKeyAction Action) {
    for (const TKeyRow* Row : KeysOf(Window)) {
        if (Row->Action == Action) {
            return Tip + QStringLiteral(" (") + QString::fromUtf8(Row->Names) + u')';
        }
    }
    // An action with no row for this window leaves the tip without a key.
    return Tip;
}

TStepBar::TStepBar(TWindow Served, TKeyWindow Keys, const QString& FirstTip, const QString& LastTip)
    : Window(std::move(Served))
    , KeyWindow(Keys) {
    StepSlider.setAccessibleName(QStringLiteral("Step"));
    StepSlider.setPageStep(10);
    // The lower bound of 1 keeps 1000 / PerSecond below from dividing by zero.
    Speed.setRange(1, 60);
    Speed.setValue(5);
    Speed.setSuffix(QStringLiteral(" passes a second"));
    Speed.setAccessibleName(QStringLiteral("Speed"));
    FirstButton.setAccessibleName(FirstButton.text());
    FirstButton.setToolTip(TipWithKey(FirstTip, Keys, TKeyAction::FirstStep));
    PreviousButton.setAccessibleName(PreviousButton.text());
    PreviousButton.setToolTip(
        TipWithKey(QStringLiteral("One pass back"), Keys, TKeyAction::PreviousPass));
    PlayButton.setAccessibleName(QStringLiteral("Play or pause"));
    PlayButton.setToolTip(
        TipWithKey(QStringLiteral("Play or pause"), Keys, TKeyAction::PlayOrPause));
    NextButton.setAccessibleName(NextButton.text());
    NextButton.setToolTip(TipWithKey(QStringLiteral("One pass on"), Keys, TKeyAction::NextPass));
    LastButton.setAccessibleName(LastButton.text());
    LastButton.setToolTip(TipWithKey(LastTip, Keys, TKeyAction::LastStep));

    // The player is the context of every connection: it lives as long as the controls.
    QObject::connect(&FirstButton, &QPushButton::clicked, &Player, [this] { Window.ShowStep(0); });
    QObject::connect(&PreviousButton, &QPushButton::clicked, &Player, [this] { StepBy(-1); });
    QObject::connect(&PlayButton, &QPushButton::clicked, &Player, [this] { TogglePlay(); });
    QObject::connect(&NextButton, &QPushButton::clicked, &Player, [this] { StepBy(1); });
    QObject::connect(&LastButton, &QPushButton::clicked, &Player, [this] {
        const std::optional<TPlace> At = Window.Where();
        Window.ShowStep(At ? At->LastStep : 0);
    });
    QObject::connect(&StepSlider, &QSlider::valueChanged, &Player,
                     [this](int Value) { Window.ShowStep(Value); });
    // Whole milliseconds, rounded down: 5 passes a second give 200, 60 give 16.
    QObject::connect(&Speed, &QSpinBox::valueChanged, &Player,
                     [this](int PerSecond) { Player.setInterval(1000 / PerSecond); });
    QObject::connect(&Player, &QTimer::timeout, &Player, [this] { PlayNext(); });
    // Speed got its value before the connection above existed, so the first interval is set
    // directly.
    Player.setInterval(1000 / Speed.value());
}

void TStepBar::AddButtonsAndSlider(QBoxLayout& Row) {
    for (QPushButton* Button :
         {&FirstButton, &PreviousButton, &PlayButton, &NextButton, &LastButton}) {
        Row.addWidget(Button);
    }
    // Stretching, but never to a stub too short to drag along.
    StepSlider.setMinimumWidth(StepSlider.sizeHint().width());
    Row.addWidget(&StepSlider, 1);
}

void TStepBar::Refresh() {
    const std::optional<TPlace> At = Window.Where();
    for (QWidget* Control : std::initializer_list<QWidget*>{
             &FirstButton, &PreviousButton, &PlayButton, &NextButton, &LastButton, &StepSlider}) {
        // The speed box is not in this list and stays usable without a search.
        Control->setEnabled(At.has_value());
    }
    PlayButton.setText(Player.isActive() ? QStringLiteral("Pause") : QStringLiteral("Play"));
    if (At) {
        // Without the blocker a change made here would come back through valueChanged as a
        // ShowStep call: a slider at 40 given a last step of 10 is clamped by setRange and would
        // ask for step 10.
        const QSignalBlocker Quiet(StepSlider);
        // The range goes first, since setValue clamps to the range in force.
        StepSlider.setRange(0, static_cast<int>(std::min<long long>(At->LastStep, INT_MAX)));
        StepSlider.setValue(static_cast<int>(At->Step));
    }
}

QPushButton* TStepBar::ButtonFor(const QKeyEvent& Key) {
    const TKeyRow* const Row = KeyRowFor(KeyWindow, Key);
    // A key without a row counts as Control and so falls to the default's null.
    switch (Row ? Row->Action : TKeyAction::Control) {
    case TKeyAction::FirstStep:
        return &FirstButton;
    case TKeyAction::PreviousPass:
        return &PreviousButton;
    case TKeyAction::PlayOrPause:
        return &PlayButton;
    case TKeyAction::NextPass:
        return &NextButton;
    case TKeyAction::LastStep:
        return &LastButton;
    default:
        return nullptr; // a control's own key, or the main window's
    }
}

bool TStepBar::TakeKey(QEvent& Event, bool bRepeatSpace) {
    if (Event.type() != QEvent::ShortcutOverride && Event.type() != QEvent::KeyPress) {
        return false;
    }
    const auto& Key = static_cast<const QKeyEvent&>(Event);
    QPushButton* const Button = ButtonFor(Key);
    if (!Button) {
        return false;
    }
    // Claimed as a shortcut, so that the key comes as a key press, which presses the button.
    Event.accept();
    // A held Space that may not repeat is still accepted and reported as taken, just without a
    // click. A disabled button ignores click(), yet its key stays claimed too.
    if (Event.type() == QEvent::KeyPress &&
        (bRepeatSpace || !(Key.isAutoRepeat() && Button == &PlayButton))) {
        Button->click();
    }
    return true;
}

void TStepBar::StepBy(long long Delta) {
    // Only a single step on may be taken over by Forward; a step back goes straight to ShowStep.
    if (Delta == 1 && Forward && Forward()) {
        return;
    }
    if (const std::optional<TPlace> At = Window.Where()) {
        // The sum is passed on unclamped: one back from step 0 asks for -1.
        Window.ShowStep(At->Step + Delta);
    }
}

void TStepBar::TogglePlay() {
    if (Player.isActive()) {
        Player.stop();
    } else if (const std::optional<TPlace> At = Window.Where()) {
        // Play pressed at the last step starts over from the first.
        if (At->Step == At->LastStep) {
            Window.ShowStep(0);
        }
        Player.start();
    }
    Window.Refresh();
}

void TStepBar::PlayNext() {
    const std::optional<TPlace> At = Window.Where();
    if (!At || At->Step >= At->LastStep) {
        Player.stop();
    } else if (Forward && Forward()) {
        Player.stop(); // playing pauses at each question
    } else {
        Window.ShowStep(At->Step + 1);
        // The place is read again after the step, so that going from 9 to a last step of 10 stops
        // the player at once, not one tick later.
        const std::optional<TPlace> Now = Window.Where();
        if (!Now || Now->Step >= Now->LastStep) {
            Player.stop(); // playing stops at the last step
        }
    }
    Window.Refresh();
}
