#pragma once

#include "KeyTable.h"

#include <QString>
#include <QStringList>

// A row as a line of the tooltip and of the README's list: "Ctrl+N: start over ...".
QString KeyLine(const TKeyRow& Row);
// The main window's rows as lines, in the table's order.
QStringList MainWindowKeyLines();
// What "Search" does, in one sentence: its description for screen readers, and the tooltip's
// first line.
QString SearchDescription();
// The "Search" tooltip: what the button does, then the line of the key that lists every key (F1).
QString SearchToolTip();
// The drawing field's description for screen readers: what it is and how it is used, then every
// key of the main window.
QString DrawingFieldDescription();
