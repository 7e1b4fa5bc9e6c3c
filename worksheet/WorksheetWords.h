#pragma once

#include "PathSearch.h"
#include "Points.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TNewPoint;

// What the worksheet and its answer key say.

// The students' sheet's title and the key's, for a table of Passes passes.
QString SheetTitle(long long Passes);
QString KeyTitle(long long Passes);
// Where the markers stand and how the picture marks them; bEndShown when the end lies in the
// part shown: "Start (90, 90), ringed in green; end (510, 270), ringed in blue."
QString MarkersText(TPoint Start, TPoint End, bool bEndShown);
// How to read the picture's edges.
QString EdgesText();
// The rules a student follows to fill the table in.
QString RulesText();
// What the key's picture shows: the picture after the last row's pass, and why the search stopped
// there if it did (Stop not Running).
QString KeyPictureText(long long Passes, TSearchStop Stop);
// The labels beside the start and end markers where they hide nothing.
QString StartLabel();
QString EndLabel();
// The table's column headings, left to right.
QStringList TableHeadings();
// The key's cells: the point a pass linked to (none for the start), one new point, and the cell of
// a pass that found none, bTookEnd when it took the end and tested no neighbour.
QString LinkText(const std::optional<TPoint>& LinksTo);
QString NewPointText(const TNewPoint& Point);
QString NoNewPointText(bool bTookEnd);
// The reason the answer key is not written over the students' sheet.
QString AnswersOverSheetReason();
