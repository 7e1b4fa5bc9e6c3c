#pragma once

#include <QFlags>
#include <QKeySequence>
#include <QList>
#include <span>
#include <vector>

class QKeyEvent;

// The windows a key works in.
enum class TKeyWindow : unsigned {
    Main = 1,       // the main window, TForm1
    Replay = 2,     // "Search replay"
    Comparison = 4, // "Compare searches"
};
Q_DECLARE_FLAGS(TKeyWindows, TKeyWindow)
Q_DECLARE_OPERATORS_FOR_FLAGS(TKeyWindows)

// What a key does: a command that each window binds to a function of its own, or a key that the
// window binds to nothing.
enum class TKeyAction {
    // The focused control's own key (the mode box's, Tab's focus chain, a button's Space).
    Control,
    // A caption's mnemonic: the caption gives the focus to its control.
    Mnemonic,
    // The main window's commands.
    StartOver,
    DrawMaze,
    SaveScene,
    OpenScene,
    CopyPicture,
    PastePicture,
    Undo,
    Redo,
    OpenReplay,
    OpenPractice,
    OpenCompare,
    // Every window's: the Keys window, which lists this table.
    ShowKeys,
    // The step windows' commands, one per step button.
    FirstStep,
    PreviousPass,
    PlayOrPause,
    NextPass,
    LastStep,
    // The replay's practice: on or off, the open question's answer shown, the distances as a hint,
    // and the open question answered with the point of a table's chosen row.
    Predict,
    ShowAnswer,
    Hint,
    AnswerRow,
};

// One row of keys: the keys, several where several do one thing, and the windows where they do it.
struct TKeyRow {
    QList<QKeySequence> Keys;
    TKeyWindows Windows;
    // The keys as the user docs name them: "Ctrl+Shift+Z", "Space, Return, keypad Enter".
    const char* Names = "";
    // What they do, in the docs' words. No main-window row holds a semicolon, which parts them in
    // the drawing field's description. A step key's is what the docs' "Home, ... and End go to"
    // lists for it.
    const char* Does = "";
    TKeyAction Action = TKeyAction::Control;
    // Whether they wait while a mouse button pressed in the drawing field is held: the picture
    // keys, which the mode box's text field gives up to the window too.
    bool bWaitsWhileHeld = false;
};

// Every key of every window, the main window's first, each window's in the order its docs give
// them; a test holds the README, the manual page and the windows to it.
std::span<const TKeyRow> KeyTable();
// The rows of Window, in the table's order.
std::vector<const TKeyRow*> KeysOf(TKeyWindow Window);
// The window's title, as its title bar and the Keys window name it.
const char* WindowTitle(TKeyWindow Window);
// The row of Window that holds the keys of Key, the keypad's counting as the main keyboard's; null
// if none does.
const TKeyRow* KeyRowFor(TKeyWindow Window, const QKeyEvent& Key);
