/*
 * Holds the table of keys and turns it into two texts: a tooltip with one line per key, and a
 * description in a single paragraph for screen readers. Both walk the rows through KeyList and
 * write each with KeyLine, so a changed row shows in both.
 */
#include "KeyList.h"

#include <QStringList>

namespace {

// The order of the rows is their order in both texts. A row has no full stop of its own, as the
// description joins the rows into one sentence.
constexpr TKeyRow Rows[] = {
    {"Up, Down", "in the mode box, choose the previous or the next mode"},
    {"Page Up, Page Down", "in the mode box, the same as Up and Down"},
    {"Alt+Down", "in the mode box, open the list of modes"},
    {"Tab, Shift+Tab", "move between the mode box and Search"},
    {"Space, Return, keypad Enter", "on Search, run the search"},
    {"Ctrl+N", "start over with an empty picture, whichever control has the focus"},
    {"Ctrl+S", "save the scene as a PNG file"},
    {"Ctrl+O",
     "open a saved scene, or any image as the picture, as a file dropped on the drawing field "
     "does"},
    {"Ctrl+C", "copy the whole picture, as it is kept, to the clipboard as an image"},
    {"Ctrl+V", "paste the clipboard's image as the picture"},
    {"Ctrl+Z",
     "undo the last change to the picture: a marker, a stroke, a search, Ctrl+N, an open or a "
     "paste"},
    {"Ctrl+Shift+Z", "redo what Ctrl+Z undid"},
    {"Ctrl+Y", "redo what Ctrl+Z undid, as Ctrl+Shift+Z does"},
    {"Ctrl+R",
     "watch the last search pass by pass in the Search replay window, whichever control has "
     "the focus"},
    {"Ctrl+K",
     "compare the last search with breadth-first search, Dijkstra's algorithm and A* in the "
     "Compare searches window, whichever control has the focus"},
};

} // namespace

std::span<const TKeyRow> KeyList() {
    // The table lives as long as the program, so callers may keep the span.
    return Rows;
}

QString KeyLine(const TKeyRow& Row) {
    return QString::fromUtf8(Row.Keys) + QStringLiteral(": ") + QString::fromUtf8(Row.Does);
}

QString SearchToolTip() {
    QStringList Lines{QStringLiteral("Search for a route from the start point to the end point")};
    for (const TKeyRow& Row : KeyList()) {
        Lines << KeyLine(Row);
    }
    // join puts breaks only between lines, so the tooltip does not end in an empty one.
    return Lines.join(QLatin1Char('\n'));
}

QString DrawingFieldDescription() {
    QStringList Keys;
    for (const TKeyRow& Row : KeyList()) {
        Keys << KeyLine(Row);
    }
    // The rows follow "Keys: ", parted by semicolons, and the last character added closes the
    // sentence.
    return QStringLiteral(
               "The picture the search runs on: black lines are obstacles. In Start Pointer mode "
               "a click places the start point, in End Pointer mode the end point, and in Line "
               "mode a drag with the left button draws an obstacle line. Search draws the search "
               "on it, and the route in red. A click here leaves the keyboard focus where it "
               "was. Keys: ") +
           Keys.join(QStringLiteral("; ")) + QLatin1Char('.');
}
