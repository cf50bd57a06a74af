#pragma once
// The one sort for lists whose order comes from a comparer that may not be a strict weak
// ordering (user comparers, depth keys with a tolerance).

#include <algorithm>
#include <vector>

// Stable bottom-up merge sort. Every index stays in range whatever `less` answers, so a
// comparer that contradicts itself gives some order, never a read outside the vector; the
// same input always gives the same order.
template <class T, class Less>
inline void mergeSort(std::vector<T>& v, Less&& less) {
    const size_t n = v.size();
    std::vector<T> merged(n);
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
