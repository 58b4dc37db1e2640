#include "core/stack/walk/line_index.hpp"

#include <algorithm>
#include <cstring>

namespace quillmere {

LineIndex::LineIndex(std::string_view text) {
    starts_.push_back(0);
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* at = begin; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (at == nullptr) break;
        starts_.push_back(static_cast<std::size_t>(at - begin) + 1);
    }
}

int LazyLineIndex::line(std::size_t offset) {
    if (!index_) index_.emplace(text_);
    return index_->line(offset);
}

int LineIndex::line(std::size_t offset) const {
    // The last start at or before the offset; the first start is always 0.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(after - starts_.begin());
}

}  // namespace quillmere
