/*
 * Finds a point's eight neighbours in a list with a single scan. The public overloads all go
 * through ScanIn, which hands the list to the vector function for the given form or falls back to
 * Plain.
 */
#include "NeighbourScan.h"

#include "GridSteps.h"
#include "X86Forms.h"

#include <cstddef>

namespace {

template <class Entry> bool IsAt(const Entry& E, TPoint Q) {
    return E.X == Q.X && E.Y == Q.Y;
}

// The lookups as they read: from index 0, each entry answers every direction whose neighbour it
// is at, unless an earlier entry answered it already.
template <class Entry> TNeighbourIndexes Plain(const std::vector<Entry>& List, TPoint P) {
    TNeighbourIndexes First;
    First.fill(-1);
    std::size_t Missing = First.size();
    for (std::size_t i = 0; i < List.size() && Missing > 0; ++i) {
        for (std::size_t d = 0; d < Steps.size(); ++d) {
            // The test for a negative answer keeps the lowest index when the list holds a point
            // twice. With P at (60, 60), an entry at (90, 60) answers direction 0, and a later
            // copy of it changes nothing.
            if (First[d] < 0 && IsAt(List[i], Neighbour(P, Steps[d]))) {
                First[d] = static_cast<int>(i);
                --Missing;
            }
        }
    }
    return First;
}

template <class Entry>
TNeighbourIndexes ScanIn(const std::vector<Entry>& List, TPoint P, TScanForm Form) {
    if constexpr (X86ScanFormsBuilt) {
        // Needs no fill here, because the vector functions set all eight answers to -1 before they
        // scan.
        TNeighbourIndexes First;
        switch (Form) {
        case TScanForm::Avx2:
            Avx2NeighbourIndexes(List.data(), List.size(), P, First.data());
            return First;
        case TScanForm::Sse2:
            Sse2NeighbourIndexes(List.data(), List.size(), P, First.data());
            return First;
        case TScanForm::Plain:
            // Leaves the switch for the plain scan below, which also serves builds without the
            // vector forms.
            break;
        }
    }
    return Plain(List, P);
}

} // namespace

TScanForm NeighbourScanForm() {
    return ChosenScanForm();
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P) {
    return ScanIn(List, P, NeighbourScanForm());
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P) {
    return ScanIn(List, P, NeighbourScanForm());
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPathNode>& List, TPoint P, TScanForm Form) {
    return ScanIn(List, P, Form);
}

TNeighbourIndexes NeighbourIndexes(const std::vector<TPoint>& List, TPoint P, TScanForm Form) {
    return ScanIn(List, P, Form);
}
