#pragma once

// How much a page reader may copy from one page: copies in proportion to the page's size.
//
// Some readings repeat a piece of the page once for every other piece: a table pairs each of its rows with
// every header, a deprecation row repeats its replacement and state for every model id its model cell
// names, a dated paragraph takes the heading above it. On a hostile page these grow with the product of the
// two (a thousand headers over a thousand empty rows), so each such repetition is charged here, and a reading
// that runs out gives nothing found. An ordinary page stays far below the budget: a table pair, the costliest
// repetition, takes some hundred bytes for a cell of at least nine bytes of markup.
//
//     OutputBudget budget(page.size());
//     for (...) { if (!budget.spend(bytesRepeated)) return {}; ... }

#include <cstddef>
#include <limits>

namespace quillmere::PageReaders {

class OutputBudget {
public:
    // Bytes of repeated output allowed for each byte of the page, and for any page however small.
    static constexpr std::size_t perPageByte = 32;
    static constexpr std::size_t allowance = 1 << 20;

    explicit OutputBudget(std::size_t pageBytes)
        : left_(pageBytes > (std::numeric_limits<std::size_t>::max() - allowance) / perPageByte
                    ? std::numeric_limits<std::size_t>::max()
                    : pageBytes * perPageByte + allowance) {}

    // Takes `bytes` of output from the budget; false when they are more than what is left, which also
    // spends the rest.
    bool spend(std::size_t bytes) {
        if (bytes > left_) {
            left_ = 0;
            return false;
        }
        left_ -= bytes;
        return true;
    }

private:
    std::size_t left_;
};

}  // namespace quillmere::PageReaders
