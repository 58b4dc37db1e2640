// The RSS and Atom reader of release notes, changelogs and status posts.

#include "core/fetch/feeds/feed_parser.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::text(data, size);
    // The text is read as UTF-8, so what comes out is UTF-8 whatever went in.
    for (const auto& entry : FeedParser::parse(input)) {
        fuzz::check(text::trimWhitespace(entry.id) == entry.id, "entry ids are trimmed");
        fuzz::checkUtf8(entry.id, true, "entry ids are valid UTF-8");
        fuzz::checkUtf8(entry.title, true, "entry titles are valid UTF-8");
        fuzz::checkUtf8(entry.link, true, "entry addresses are valid UTF-8");
        fuzz::checkUtf8(entry.html, true, "entry bodies are valid UTF-8");
        fuzz::checkUtf8(entry.text(), true, "an entry's plain text is valid UTF-8");
        fuzz::checkStableCoding(entry, "a feed entry encodes and reads back the same");
    }
    return 0;
}
