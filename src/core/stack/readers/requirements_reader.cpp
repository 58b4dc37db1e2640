#include "core/stack/readers/requirements_reader.hpp"

#include <algorithm>
#include <optional>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

// The text before the first version operator, marker, extra or space.
std::string_view requirementName(std::string_view requirement) {
    return requirement.substr(0, requirement.find_first_of("=<>~!;[ "));
}

// The pinned version: after the first "==" up to the next "==", cut before a ";" or a space.
std::optional<std::string> pinnedVersion(std::string_view requirement) {
    const auto pin = requirement.find("==");
    if (pin == std::string_view::npos) return std::nullopt;
    std::string_view version = requirement.substr(pin + 2);
    version = version.substr(0, version.find("=="));
    version = version.substr(0, version.find_first_of("; "));
    return std::string(version);
}

}  // namespace

void readRequirements(std::string_view bytes, const std::string& rel, ReaderContext context) {
    if (!text::isValidUtf8(bytes)) return;
    int number = 0;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const auto end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view piece = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        piece = text::trimSpacesAndTabs(piece);
        if (piece.empty() || piece.front() == '#' || piece.front() == '-') continue;

        const std::string name = text::lowercase(requirementName(piece));
        const auto version = pinnedVersion(piece);
        context.state.packages.push_back(PackageUse{"pypi", name, version, version, rel});
        context.sink.note(context.rules.match(SignalKind::pypi, name), SignalKind::pypi, name, rel, number);
    }
}

}  // namespace quillmere
