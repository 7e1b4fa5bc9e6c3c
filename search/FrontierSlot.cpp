/*
 * Finds where a point belongs in a list ordered by distance, using the AVX2 scan when it is built
 * and asked for, and the plain loop otherwise.
 */
#include "FrontierSlot.h"

#include "X86Forms.h"

namespace {

// From the back toward the front, one entry at a time.
std::size_t Plain(const std::vector<TPoint>& OpenList, TPoint P, TPoint End) {
    for (std::size_t i = OpenList.size(); i-- > 0;) {
        // Equal keys do not stop the scan, so P goes in front of its equals: keys 9, 4, 4, 1 and a
        // P of 4 give slot 1.
        if (DistanceKey(P, End) < DistanceKey(OpenList[i], End)) {
            return i + 1;
        }
    }
    return 0;
}

} // namespace

TScanForm FrontierSlotForm() {
    static const TScanForm Form =
        ChosenScanForm() == TScanForm::Avx2 ? TScanForm::Avx2 : TScanForm::Plain;
    return Form;
}

std::size_t SlotByDistance(const std::vector<TPoint>& OpenList, TPoint P, TPoint End,
                           TScanForm Form) {
    if constexpr (X86ScanFormsBuilt) {
        if (Form == TScanForm::Avx2) {
            return Avx2SlotByDistance(OpenList.data(), OpenList.size(), P, End);
        }
    }
    return Plain(OpenList, P, End);
}

std::size_t SlotByDistance(const std::vector<TPoint>& OpenList, TPoint P, TPoint End) {
    return SlotByDistance(OpenList, P, End, FrontierSlotForm());
}
