#pragma once

#include "ReplayView.h"
#include "SharedReplay.h"
#include "StepBar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

// A window that shows the shared replay pass by pass: its opening or raising, its step bar, whose
// keys reach it from every one of its controls, and its zoom box, 1x, 2x, 4x or "fit", over each
// of its pictures.
class TStepWindow : public QWidget {
    Q_OBJECT

public:
    // Shows and raises the window on the last recorded click.
    void Open();
    bool bPlaying() const { return Steps.bPlaying(); }

signals:
    // The key table's key for the Keys window (F1) was pressed in any control of the window.
    void KeysRequested();

protected:
    // Where "fit" stands among the zoom box's choices: before 1x, 2x and 4x, or after them.
    enum class TFitAt { First, Last };

    // Shows Replays, which must outlive the window, through a step bar serving Served with the
    // step keys of Keys, FirstTip and LastTip (TStepBar's); a held Space plays and pauses with
    // every repeat if bRepeatSpace, once otherwise.
    TStepWindow(TSharedReplay& Replays, TStepBar::TWindow Served, TKeyWindow Keys,
                const QString& FirstTip, const QString& LastTip, bool bRepeatSpace, TFitAt FitAt);

    // Whether the window shows a search: its pictures are zoomed only then.
    virtual bool bShowsSearch() const = 0;
    // What opening does before the window is shown, and after it is shown but before it is
    // raised; nothing by default.
    virtual void Opening() {}
    virtual void Opened() {}

    // Asks for Wanted as the window's size when it opens: within the screen's available area,
    // frame and all, but never below what its layout needs.
    void SetWantedSize(QSize Wanted);

    // Adds the zoom box to Row, after its caption.
    void AddZoomBox(QBoxLayout& Row);
    // Zooms View, shown in Area, with the zoom box; once for each picture of the window.
    void AddPicture(QScrollArea& Area, TReplayView& View);
    // Zooms every picture to the zoom box's choice, "fit" filling the room its area gives it, while
    // the window shows a search.
    void ApplyZoom();
    // Action's key presses Button from every control of the window, as the step keys do; its
    // tooltip is Tip followed by the key's name.
    void AddKeyButton(QPushButton& Button, TKeyAction Action, const QString& Tip);
    // Hears every control of the window as it now stands: call once its controls are laid out.
    void HearControls();
    // Home, Left, Space, Right and End step the replay, F1 asks for the Keys window and each key
    // button's key presses it whichever of its controls has the focus, and with the zoom at "fit"
    // each picture fits the room it is given.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    TSharedReplay& Replays;
    // The step buttons, slider, speed box and player.
    TStepBar Steps;
    QComboBox ZoomBox;

private:
    // Sizes the window within the screen's available area, at the wanted size the first time and
    // at its own later, and moves its frame inside the area.
    void FitScreen();

    QSize WantedSize{800, 600};
    bool bPlaced = false; // shown once already, at the size it was given then

    // Takes Event's key where the key table gives it to the Keys window or to a button added by
    // AddKeyButton, claimed before any control's own use of it, and acts once on the press; false
    // for any other event.
    bool bTakeTableKey(QEvent& Event);

    // The window whose rows of the key table it hears.
    TKeyWindow KeyWindow = TKeyWindow::Replay;
    std::vector<std::pair<TKeyAction, QPushButton*>> KeyButtons;
    bool bRepeatSpace = false;
    int FitIndex = 0;    // the zoom box's index of "fit"
    int FirstFactor = 0; // the zoom box's index of 1x
    std::vector<std::pair<QScrollArea*, TReplayView*>> Pictures;
};
