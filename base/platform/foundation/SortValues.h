#pragma once
// Internal to the foundation: the one sort used for lists of values.

#include <algorithm>
#include <vector>

#include "base/platform/foundation/Value.h"

// Stable bottom-up merge sort. Every index stays in range whatever `less` answers, so a
// comparer that contradicts itself gives some order, never a read outside the vector.
template <class Less>
inline void mergeSortValues(std::vector<Value>& v, Less&& less) {
    const size_t n = v.size();
    std::vector<Value> merged(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) merged[k++] = less(v[j], v[i]) ? std::move(v[j++]) : std::move(v[i++]);
            while (i < mid) merged[k++] = std::move(v[i++]);
            while (j < hi) merged[k++] = std::move(v[j++]);
        }
        v.swap(merged);
    }
}
