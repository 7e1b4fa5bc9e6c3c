#pragma once

#include "KeyTable.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QWidget>
#include <array>

// The "Keys" window: every row of the key table under each window it works in, the keys as the
// table names them and what they do, one table per window that screen readers read by its name.
// Escape closes it.
class TKeysWindow : public QWidget {
    Q_OBJECT

public:
    // Builds the window, hidden, sized within its screen.
    TKeysWindow();

    // Shows and raises the window and gives it the keyboard focus.
    void Open();
    // The table of Window's keys: a row for each of its rows in the key table, in that order,
    // with the columns "Keys" and "What they do".
    const QTableWidget& TableOf(TKeyWindow Window) const;

private:
    // Fills the table of Window and gives it its names.
    void FillTable(TKeyWindow Window);

    // Before the widgets it holds, so that they are gone before it deletes what it still holds.
    QScrollArea Area;
    QLabel Intro;
    // The main window's, the replay's and the comparison's, in that order.
    std::array<QTableWidget, 3> Tables;
    QAction CloseAction;
};
