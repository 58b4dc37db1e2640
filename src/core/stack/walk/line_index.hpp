#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quillmere {

// The line starts of one text, to turn a position into a 1-based line number. Only line feeds end
// lines, so a CR LF pair ends one line and a lone CR ends none. Positions are byte offsets into the
// UTF-8 text, the same unit the regular-expression matches report.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    // The 1-based line that contains `offset`; an offset at or past the end lands on the last line.
    int line(std::size_t offset) const;

private:
    std::vector<std::size_t> starts_;
};

// The lines of one text, found only when a line is first asked for: most texts a pattern runs over give no
// match and never need them.
class LazyLineIndex {
public:
    explicit LazyLineIndex(std::string_view text) : text_(text) {}

    int line(std::size_t offset);

private:
    std::string_view text_;
    std::optional<LineIndex> index_;
};

}  // namespace quillmere
