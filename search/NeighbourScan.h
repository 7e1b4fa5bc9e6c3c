#pragma once

#include "Canvas.h"
#include "PathSearch.h"

#include <array>
#include <vector>

// One scan of a list that answers the lookups of all eight neighbours of a point at once: for each
// direction of Steps, in that order, the index of the first entry at that neighbour, or -1 where
// the list holds it nowhere. The scan runs from index 0 and ends once all eight are found.
using TNeighbourIndexes = std::array<int, 8>;

// How a scan compares the entries: one at a time, or several per instruction.
enum class TScanForm { Plain, Sse2, Avx2 };
// Every form, narrowest first, whether or not this build and processor have it.
inline constexpr std::array<TScanForm, 3> AllScanForms{TScanForm::Plain, TScanForm::Sse2,
                                                       TScanForm::Avx2};
// The form's name, as reports and test names show it.
const char* ScanFormName(TScanForm Form);

// The scan in the widest form this build and this processor offer.
TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P);
TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P);

// The scan in a given form, which must be available.
TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P, TScanForm Form);
TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P, TScanForm Form);

// Whether this build has Form and this processor runs it.
bool ScanFormAvailable(TScanForm Form);
// The form the two-argument scans use: the widest available.
TScanForm ChosenScanForm();
