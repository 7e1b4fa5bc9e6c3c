#pragma once

#include "PathSearch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Calls Visit(i) for each ClosedList index on the route: from the last record along the Parent
// links down to, but not including, the root at index 0. True when the links reach the root;
// false, once the record whose link leads to no lower index has been visited, when they do not
// (never for lists the search built).
template <class VisitFn> bool WalkRoute(const std::vector<TPathNode>& ClosedList, VisitFn Visit) {
    if (ClosedList.empty()) {
        return true;
    }
    for (std::size_t i = ClosedList.size() - 1; i > 0;) {
        Visit(i);
        const std::int32_t Parent = ClosedList[i].Parent;
        if (Parent < 0 || static_cast<std::size_t>(Parent) >= i) {
            return false;
        }
        i = static_cast<std::size_t>(Parent);
    }
    return true;
}
