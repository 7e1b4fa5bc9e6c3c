/*
 * Builds the key help and the descriptions as plain text from the rows of the key table, so that a
 * row changed there changes every text made from it here.
 */
#include "KeyList.h"

#include <QStringList>

QString KeyLine(const TKeyRow& Row) {
    return QString::fromUtf8(Row.Names) + QStringLiteral(": ") + QString::fromUtf8(Row.Does);
}

QStringList MainWindowKeyLines() {
    QStringList Lines;
    for (const TKeyRow* Row : KeysOf(TKeyWindow::Main)) {
        Lines << KeyLine(*Row);
    }
    return Lines;
}

QString SearchDescription() {
    return QStringLiteral("Search for a route from the start to the end");
}

QString SearchToolTip() {
    // Short, so that it covers little of the drawing: the Keys window holds the rest.
    QStringList Lines{SearchDescription()};
    // The row is found by its action, not by its key or place, so the line survives a reordered
    // table or another key.
    for (const TKeyRow* Row : KeysOf(TKeyWindow::Main)) {
        if (Row->Action == TKeyAction::ShowKeys) {
            Lines << KeyLine(*Row);
        }
    }
    return Lines.join(QLatin1Char('\n'));
}

QString DrawingFieldDescription() {
    // The rows' texts end without a full stop: "; " goes between them and one '.' closes the last.
    return QStringLiteral(
               "The picture the search runs on: black lines are walls. In Start Pointer mode a "
               "click places the start, in End Pointer mode the end, and in Line mode a drag "
               "with the left button draws a wall. Search draws the search on it, and in red the "
               "route back from the last point taken. A click here leaves the keyboard focus "
               "where it was. Keys: ") +
           MainWindowKeyLines().join(QStringLiteral("; ")) + QLatin1Char('.');
}
