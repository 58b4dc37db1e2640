#include "core/watch/ingest/release_tag.hpp"

#include "core/model/text/ascii.hpp"
#include "core/model/text/percent_decoding.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere {
namespace {

// A version after the package's name: "-1.2", "-v1.2", "@1.2" or "@v1.2".
const text::Regex& taggedVersion() {
    static const text::Regex pattern = text::Regex::builtIn(R"((-v|@v?|-)[0-9]+\.[0-9]+)");
    return pattern;
}

std::string_view lastPart(std::string_view text, char separator) {
    const auto parts = text::nonEmptyParts(text, separator);
    return parts.empty() ? std::string_view{} : parts.back();
}

}  // namespace

std::string decodedTag(std::string_view tag) { return text::percentDecoded(tag).value_or(std::string(tag)); }

bool isReleaseOf(std::string_view name, std::string_view tag) {
    const std::string decoded = decodedTag(tag);
    const auto version = taggedVersion().firstMatch(decoded);
    if (!version) return true;
    const std::string_view prefix = std::string_view(decoded).substr(0, version->start());
    if (prefix.empty() || prefix == "v" || prefix == name) return true;
    return prefix.size() > name.size() && prefix.ends_with(name) && prefix[prefix.size() - name.size() - 1] == '/';
}

std::string tagName(std::string_view packageKey) { return std::string(lastPart(lastPart(packageKey, ':'), '/')); }

std::string releaseTag(const FeedEntry& entry) {
    if (entry.link) {
        const std::string_view part = lastPart(*entry.link, '/');
        if (!part.empty()) return std::string(part);
    }
    return entry.title;
}

}  // namespace quillmere
