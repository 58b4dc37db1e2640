#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/stack/search/literal_matcher.hpp"

namespace quillmere {

// Which of the patterns run over every code file can match in a text, told by one pass over the text for the
// texts each pattern cannot match without (a host needs "http://" or "https://", a model id one of its
// families' names): most code files name no host, model or environment variable, and no pattern need run
// over them at all.
class CodeSignalFilter {
public:
    // The patterns' texts, as compiled without options. A pattern whose needed texts cannot be told is always run.
    explicit CodeSignalFilter(const std::vector<std::string>& patterns);

    // For each pattern, in the order given, whether it may match in `text`: false only when the text holds none
    // of the texts the pattern needs, so it holds no match either.
    std::vector<bool> mayMatch(std::string_view text) const;

private:
    static LiteralMatcher neededTexts(const std::vector<std::string>& patterns, std::vector<std::size_t>& owners,
                                      std::vector<bool>& unfiltered);

    std::vector<std::size_t> owners_;  // the pattern each needed text belongs to
    std::vector<bool> unfiltered_;     // the patterns that always run
    LiteralMatcher matcher_;
};

}  // namespace quillmere
