#pragma once

// A stable merge sort that stays within its bounds whatever the comparison does. std::sort and std::stable_sort
// require a strict weak ordering and may read past the ends of the range without one; the attention order is not
// one (deadlines ascend among themselves but descend against other kinds), so it is sorted with this instead.
// For a comparison that is a strict weak ordering the result is the same as std::stable_sort's.
//
//     stableMergeSort(items, [](const Item& a, const Item& b) { return a.level > b.level; });

#include <cstddef>
#include <utility>
#include <vector>

namespace quillmere {

// Sorts `values` so that no element is placed after one that `before` says comes before it, keeping equal
// elements in their given order. Each merge takes from the right run only when `before(right, left)` holds.
template <class T, class Before>
void stableMergeSort(std::vector<T>& values, Before before) {
    const std::size_t count = values.size();
    if (count < 2) return;
    std::vector<T> buffer;
    buffer.reserve(count);
    for (std::size_t width = 1; width < count; width *= 2) {
        buffer.clear();
        for (std::size_t start = 0; start < count; start += 2 * width) {
            const std::size_t middle = start + width < count ? start + width : count;
            const std::size_t end = middle + width < count ? middle + width : count;
            std::size_t left = start;
            std::size_t right = middle;
            while (left < middle && right < end) {
                if (before(values[right], values[left])) {
                    buffer.push_back(std::move(values[right++]));
                } else {
                    buffer.push_back(std::move(values[left++]));
                }
            }
            while (left < middle) buffer.push_back(std::move(values[left++]));
            while (right < end) buffer.push_back(std::move(values[right++]));
        }
        values.swap(buffer);
    }
}

}  // namespace quillmere
