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

QString SearchToolTip() {
    // Short, so that it covers little of the drawing: the Keys window holds the rest.
    QStringList Lines{QStringLiteral("Search for a route from the start point to the end point")};
    for (const TKeyRow* Row : KeysOf(TKeyWindow::Main)) {
        if (Row->Action == TKeyAction::ShowKeys) {
            Lines << KeyLine(*Row);
        }
    }
    return Lines.join(QLatin1Char('\n'));
}

QString DrawingFieldDescription() {
    return QStringLiteral(
               "The picture the search runs on: black lines are obstacles. In Start Pointer mode "
               "a click places the start point, in End Pointer mode the end point, and in Line "
               "mode a drag with the left button draws an obstacle line. Search draws the search "
               "on it, and the route in red. A click here leaves the keyboard focus where it "
               "was. Keys: ") +
           MainWindowKeyLines().join(QStringLiteral("; ")) + QLatin1Char('.');
}
