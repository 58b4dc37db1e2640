#include "core/stack/walk/line_index.hpp"

#include <algorithm>

namespace quillmere {

LineIndex::LineIndex(std::string_view text) {
    starts_.push_back(0);
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        if (text[offset] == '\n') starts_.push_back(offset + 1);
    }
}

int LineIndex::line(std::size_t offset) const {
    // The last start at or before the offset; the first start is always 0.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(after - starts_.begin());
}

}  // namespace quillmere
