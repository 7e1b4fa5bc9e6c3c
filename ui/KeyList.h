#pragma once

#include <QString>
#include <span>

// One row of the main window's keys: the keys, as the user docs name them, and what they do, in
// one line.
struct TKeyRow {
    const char* Keys;
    const char* Does;
};

// Every key of the main window, one row per key or pair of keys that do one thing, in the order
// the README's list, the manual page's KEYS section, the "Search" tooltip and the drawing field's
// description give them; a test holds the README and the manual page to it.
std::span<const TKeyRow> KeyList();
// A row as a line of the tooltip and of the README's list: "Ctrl+N: start over ...". No row
// holds a semicolon, which parts them in the drawing field's description.
QString KeyLine(const TKeyRow& Row);
// The "Search" tooltip: what the button does, then one line per key.
QString SearchToolTip();
// The drawing field's description for screen readers: what it is and how it is used, then every
// key.
QString DrawingFieldDescription();
