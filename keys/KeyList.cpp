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
    return (QStringList{
                QStringLiteral("Search for a route from the start point to the end point")} +
            MainWindowKeyLines())
        .join(QLatin1Char('\n'));
}

QString DrawingFieldDescription() {
    return QStringLiteral(
               "The picture the search runs on: black lines are walls. In Start Pointer mode a "
               "click places the start, in End Pointer mode the end, and in Line mode a drag "
               "with the left button draws a wall. Search draws the search on it, and in red the "
               "route back from the last point taken. A click here leaves the keyboard focus "
               "where it was. Keys: ") +
           MainWindowKeyLines().join(QStringLiteral("; ")) + QLatin1Char('.');
}
