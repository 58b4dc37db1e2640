#include "core/stack/detection/code_signal_filter.hpp"

#include <algorithm>

#include "core/model/text/required_literals.hpp"

namespace quillmere {

CodeSignalFilter::CodeSignalFilter(const std::vector<std::string>& patterns)
    : matcher_(neededTexts(patterns, owners_, unfiltered_)) {}

LiteralMatcher CodeSignalFilter::neededTexts(const std::vector<std::string>& patterns, std::vector<std::size_t>& owners,
                                             std::vector<bool>& unfiltered) {
    std::vector<std::string> texts;
    for (std::size_t pattern = 0; pattern < patterns.size(); ++pattern) {
        auto needed = text::requiredLiterals(patterns[pattern]);
        unfiltered.push_back(!needed.has_value());
        if (!needed) continue;
        for (auto& needs : *needed) {
            texts.push_back(std::move(needs));
            owners.push_back(pattern);
        }
    }
    return LiteralMatcher(std::move(texts));
}

std::vector<bool> CodeSignalFilter::mayMatch(std::string_view text) const {
    std::vector<bool> possible = unfiltered_;
    auto open = static_cast<std::size_t>(std::count(possible.begin(), possible.end(), false));
    if (open == 0) return possible;
    matcher_.forEachOccurrence(text, [&](std::size_t literal) {
        const std::size_t pattern = owners_[literal];
        if (!possible[pattern]) {
            possible[pattern] = true;
            --open;
        }
        return open == 0;
    });
    return possible;
}

}  // namespace quillmere
