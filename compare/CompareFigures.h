#pragma once

#include "Comparison.h"

#include <QString>

// What the comparison window writes: each search's name, its figures at the step shown and at its
// end, the verdicts on a selected point, and the rules the searches share.

// The panel's title: "This program's search (greedy best-first)", "Breadth-first search", ...
QString GreedyTitle();
QString CountingTitle(TCountingKind Kind);
// A length with straight steps 1 and diagonal steps the square root of 2, to two decimals.
QString LengthText(TStepLength Length);
// The figures under this program's search's panel and under one of the others', at the step the
// comparison stands at and at the end.
QString GreedyFigures(const TComparison& Comparison);
QString CountingFigures(const TComparison& Comparison, TCountingKind Kind);
// What each search knows of grid point P at the step shown: taken, waiting, blocked or not found
// yet (GridPointState's words), and its cost so far.
QString PointVerdicts(const TComparison& Comparison, TPoint P);
// The rules the four share and where the three are confined, with this comparison's box.
QString SharedRules(const TComparison& Comparison);
