#pragma once

#include "WorksheetFacts.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>

class QPdfWriter;

// Which copy a document is: the students' sheet with an empty table over the picture before the
// search, or the answer key with the table filled in over the picture after the last row's pass.
enum class TWorksheetCopy { Students, Answers };

// Where page one shows the scene, in points from the page's top left corner, on a page of
// PagePoints points for a part of Crop pixels: as large as fits below the texts with room for
// the coordinates along its edges, one pixel a square, centred across the page.
QRectF SceneRect(QSizeF PagePoints, QSize Crop);
// Draws Copy of Facts on Writer, whose page has no margins and whose resolution is 72 dots an
// inch, so that its units are points: the texts and the picture on page one, with the grid's
// coordinates along its edges and the start and end marked, and the table from page two. False
// if the painter could not begin on Writer.
bool PaintWorksheet(QPdfWriter& Writer, const TWorksheetFacts& Facts, TWorksheetCopy Copy);
