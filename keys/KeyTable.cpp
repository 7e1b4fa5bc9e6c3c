/*
 * Holds one table of key rows, each tying key combinations to the windows they work in, their help
 * text and, for some, an action. The help texts and the key lookup both read this table, so what
 * is listed and what is matched come from the same rows. KeysOf filters it by window for listing,
 * while KeyRowFor takes a window and a key event and gives back the first row that fits. Both hand
 * out pointers into the table, which is built once and never changed.
 */
#include "KeyTable.h"

#include <QKeyEvent>

namespace {

// The windows that share the stepping keys; a row given this value is listed and matched in both,
// so Home needs one row, not two.
constexpr TKeyWindows StepWindows = TKeyWindow::Replay | TKeyWindow::Comparison;

// The table is built on the first call and lives until the program ends. It is const, so its rows
// never move and a pointer to one stays good for callers to keep.
const std::vector<TKeyRow>& Rows() {
    // The order here is the order in which keys are listed, and the first match wins in KeyRowFor,
    // so two rows may share a key only if their windows differ. Space does: it has one row for
    // Main and another for StepWindows. The named fields must stay in the order the struct
    // declares them, and a row that leaves out Action or bWaitsWhileHeld gets that field's
    // default.
    static const std::vector<TKeyRow> Table{
        {.Keys = {Qt::Key_Up, Qt::Key_Down},
         .Windows = TKeyWindow::Main,
         .Names = "Up, Down",
         .Does = "in the mode box, choose the previous or the next mode"},
        {.Keys = {Qt::Key_PageUp, Qt::Key_PageDown},
         .Windows = TKeyWindow::Main,
         .Names = "Page Up, Page Down",
         .Does = "in the mode box, the same as Up and Down"},
        {.Keys = {Qt::ALT | Qt::Key_Down},
         .Windows = TKeyWindow::Main,
         .Names = "Alt+Down",
         .Does = "in the mode box, open the list of modes"},
        {.Keys = {Qt::Key_Tab, Qt::SHIFT | Qt::Key_Tab},
         .Windows = TKeyWindow::Main,
         .Names = "Tab, Shift+Tab",
         .Does = "move between the mode box and Search"},
        {.Keys = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter},
         .Windows = TKeyWindow::Main,
         .Names = "Space, Return, keypad Enter",
         .Does = "on Search, run the search"},
        {.Keys = {Qt::CTRL | Qt::Key_N},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+N",
         .Does = "start over with an empty picture, whichever control has the focus",
         .Action = TKeyAction::StartOver},
        {.Keys = {Qt::CTRL | Qt::Key_M},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+M",
         .Does = "start over with a new maze in the drawing field, the start and the end in its "
                 "opposite corners, whichever control has the focus",
         .Action = TKeyAction::DrawMaze},
        {.Keys = {Qt::CTRL | Qt::Key_S},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+S",
         .Does = "save the scene as a PNG file",
         .Action = TKeyAction::SaveScene,
         .bWaitsWhileHeld = true},
        {.Keys = {Qt::CTRL | Qt::Key_O},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+O",
         .Does = "open a saved scene, or any image as the picture, as a file dropped on the "
                 "drawing field does",
         .Action = TKeyAction::OpenScene,
         .bWaitsWhileHeld = true},
        {.Keys = {Qt::CTRL | Qt::Key_C},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+C",
         .Does = "copy the whole picture, as it is kept, to the clipboard as an image",
         .Action = TKeyAction::CopyPicture,
         .bWaitsWhileHeld = true},
        {.Keys = {Qt::CTRL | Qt::Key_V},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+V",
         .Does = "paste the clipboard's image as the picture",
         .Action = TKeyAction::PastePicture,
         .bWaitsWhileHeld = true},
        {.Keys = {Qt::CTRL | Qt::Key_Z},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+Z",
         .Does = "undo the last change to the picture: a start or an end placed, a stroke, a "
                 "search, Ctrl+N, Ctrl+M, an open or a paste",
         .Action = TKeyAction::Undo,
         .bWaitsWhileHeld = true},
        {.Keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+Shift+Z",
         .Does = "redo what Ctrl+Z undid",
         .Action = TKeyAction::Redo,
         .bWaitsWhileHeld = true},
        {.Keys = {Qt::CTRL | Qt::Key_Y},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+Y",
         .Does = "redo what Ctrl+Z undid, as Ctrl+Shift+Z does",
         .Action = TKeyAction::Redo,
         .bWaitsWhileHeld = true},
        {.Keys = {Qt::CTRL | Qt::Key_R},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+R",
         .Does = "watch the last search pass by pass in the Search replay window, whichever "
                 "control has the focus",
         .Action = TKeyAction::OpenReplay},
        {.Keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_R},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+Shift+R",
         .Does = "practise on the last search in the Search replay window, predicting each pass "
                 "before it is shown, whichever control has the focus",
         .Action = TKeyAction::OpenPractice},
        {.Keys = {Qt::CTRL | Qt::Key_K},
         .Windows = TKeyWindow::Main,
         .Names = "Ctrl+K",
         .Does = "compare the last search with breadth-first search, Dijkstra's algorithm and A* "
                 "in the Compare searches window, whichever control has the focus",
         .Action = TKeyAction::OpenCompare},
        {.Keys = {Qt::Key_F1},
         .Windows = TKeyWindow::Main | StepWindows,
         .Names = "F1",
         .Does = "list the keys of every window in the Keys window, whichever control has the "
                 "focus",
         .Action = TKeyAction::ShowKeys},
        {.Keys = {Qt::Key_Home},
         .Windows = StepWindows,
         .Names = "Home",
         .Does = "the first step",
         .Action = TKeyAction::FirstStep},
        {.Keys = {Qt::Key_Left},
         .Windows = StepWindows,
         .Names = "Left",
         .Does = "one pass back",
         .Action = TKeyAction::PreviousPass},
        {.Keys = {Qt::Key_Space},
         .Windows = StepWindows,
         .Names = "Space",
         .Does = "play or pause",
         .Action = TKeyAction::PlayOrPause},
        {.Keys = {Qt::Key_Right},
         .Windows = StepWindows,
         .Names = "Right",
         .Does = "one pass on",
         .Action = TKeyAction::NextPass},
        {.Keys = {Qt::Key_End},
         .Windows = StepWindows,
         .Names = "End",
         .Does = "the last step",
         .Action = TKeyAction::LastStep},
        {.Keys = {Qt::ALT | Qt::Key_Z},
         .Windows = StepWindows,
         .Names = "Alt+Z",
         .Does = "move the focus to the zoom box",
         .Action = TKeyAction::Mnemonic},
        {.Keys = {Qt::Key_P},
         .Windows = TKeyWindow::Replay,
         .Names = "P",
         .Does = "switch practice on or off",
         .Action = TKeyAction::Predict},
        {.Keys = {Qt::Key_S},
         .Windows = TKeyWindow::Replay,
         .Names = "S",
         .Does = "show the answer to the open question",
         .Action = TKeyAction::ShowAnswer},
        {.Keys = {Qt::Key_H},
         .Windows = TKeyWindow::Replay,
         .Names = "H",
         .Does = "show or hide the waiting points' squared distances",
         .Action = TKeyAction::Hint},
        {.Keys = {Qt::Key_Return, Qt::Key_Enter},
         .Windows = TKeyWindow::Replay,
         .Names = "Return, Enter",
         .Does = "while practising, answer with the point of the row chosen in a table",
         .Action = TKeyAction::AnswerRow},
    };
    return Table;
}

} // namespace

// A view of the rows, not a copy; it stays valid because the vector behind it is static.
std::span<const TKeyRow> KeyTable() {
    return Rows();
}

// Gives the rows in table order, as pointers to the table's own rows. A row for several windows
// turns up in the list of each: F1 is among the 18 rows of Main, the 11 of Replay and the 7 of
// Comparison.
std::vector<const TKeyRow*> KeysOf(TKeyWindow Window) {
    std::vector<const TKeyRow*> Of;
    for (const TKeyRow& Row : KeyTable()) {
        if (Row.Windows.testFlag(Window)) {
            Of.push_back(&Row);
        }
    }
    return Of;
}

const char* WindowTitle(TKeyWindow Window) {
    // There is no default case, so that a compiler which checks switches can point out a window
    // added to the enum but not here.
    switch (Window) {
    case TKeyWindow::Main:
        return "Form1";
    case TKeyWindow::Replay:
        return "Search replay";
    case TKeyWindow::Comparison:
        return "Compare searches";
    }
    // Reached only by a value that is none of the cases above, such as several windows combined;
    // the result is then empty text, not null.
    return "";
}

// Null when the window has no row for the key. The same key can give different rows: Space gives
// the play or pause row in Replay, but the row about running the search in Main.
const TKeyRow* KeyRowFor(TKeyWindow Window, const QKeyEvent& Key) {
    // Qt marks keys of the numeric keypad with KeypadModifier, which no row carries, so it is
    // taken off before comparing; without that, keypad Enter would not match Qt::Key_Enter. The
    // other modifiers stay and must match exactly: Ctrl+Shift+Z finds the redo row and not the one
    // for Ctrl+Z, and Ctrl+S in Replay does not find the row for plain S.
    const QKeySequence Pressed(
        QKeyCombination(Key.modifiers() & ~Qt::KeypadModifier, Qt::Key(Key.key())));
    for (const TKeyRow& Row : KeyTable()) {
        // The window is tested first, so a key that belongs to another window's row is passed over
        // and the search goes on to later rows.
        if (Row.Windows.testFlag(Window) && Row.Keys.contains(Pressed)) {
            return &Row;
        }
    }
    return nullptr;
}
