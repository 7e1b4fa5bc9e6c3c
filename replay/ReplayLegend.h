#pragma once

#include "StepLegend.h"

#include <vector>

// The replay's legend: its picture's marks drawn by the surface and the marks' own functions, as
// the main window and the search draw them.
std::vector<TStepLegend::TEntry> ReplayLegendEntries();
