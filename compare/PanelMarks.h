#pragma once

#include "PointMarks.h"
#include "StepLegend.h"

#include <QColor>
#include <vector>

// What the comparison lays over its panels' pictures under the marks (PointMarks), and its legend
// drawn by the marks' own functions.

// The wash laid over the panels' pictures under the marks.
inline const QColor PanelWash{255, 255, 255, 170};

// The comparison's legend.
std::vector<TStepLegend::TEntry> CompareLegendEntries();
