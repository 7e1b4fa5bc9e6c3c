#pragma once

#include "Points.h"
#include "ScanForms.h"

#include <array>
#include <vector>

// The lookups of all eight neighbours of a point in a list at once: for each direction of Steps,
// in that order, the index of the first entry at that neighbour, or -1 where the list holds it
// nowhere. One scan from index 0 answers them, and ends once all eight are found.
using TNeighbourIndexes = std::array<int, 8>;

// The scan in the form the search uses, NeighbourScanForm().
TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P);
TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P);

// The scan in a given form, which must be available; Plain is the definition above as it reads.
TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P, TScanForm Form);
TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P, TScanForm Form);

// The form the two-argument scans use: the widest available.
TScanForm NeighbourScanForm();
