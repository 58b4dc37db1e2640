// Any text as JSON: the quick reader gives exactly the value nlohmann's parse gives (the same kinds of number
// included), or leaves the text to it; and the project's parse accepts and refuses what nlohmann does, with the
// same error.

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/model/coding/json.hpp"
#include "core/model/coding/quick_parse.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;
using json::Json;

namespace {

// Compares two parsed values kind by kind and recursively. The kind check comes first, so an
// integer and a float holding the same number differ. Objects are walked side by side, so their
// keys must match in iteration order as well as in value.
bool sameValue(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
                if (left.key() != right.key() || !sameValue(*left, *right)) return false;
            }
            return true;
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t at = 0; at < a.size(); ++at) {
                if (!sameValue(a[at], b[at])) return false;
            }
            return true;
        }
        // == alone counts 0.0 and -0.0 as equal, so the sign bit is also compared: "-0.0" read as
        // 0.0 fails.
        case Json::value_t::number_float: {
            const double left = a.get<double>();
            const double right = b.get<double>();
            return left == right && std::signbit(left) == std::signbit(right);
        }
        // Every other kind, including the integer kinds, already agrees on type, so the library's
        // own equality decides.
        default: return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::text(data, size);
    const auto quick = json::quickParse(input);
    std::optional<Json> reference;
    std::string refusal;
    // The library reports a refusal by throwing. Its description is kept so that it can be
    // compared with the project parse's error text below.
    try {
        reference = Json::parse(input);
    } catch (const Json::exception& error) {
        refusal = json::notJson(error).description();
    }
    // The quick reader may return nothing and leave the text to the full parse, so it is checked
    // only when it gives a value.
    if (quick) {
        fuzz::check(reference.has_value(), "the quick reader accepts only what nlohmann accepts");
        fuzz::check(sameValue(*quick, *reference), "the quick reader gives nlohmann's value, kinds of number included");
    }
    const auto parsed = json::parse(input);
    // Both directions hold: whatever the project parse accepts, the library accepts, and whatever
    // it refuses, the library refuses.
    fuzz::check(parsed.ok() == reference.has_value(), "the parse accepts exactly what nlohmann accepts");
    if (parsed) {
        fuzz::check(sameValue(*parsed, *reference), "the parse gives nlohmann's value");
    } else {
        fuzz::check(parsed.error().description() == refusal, "the parse refuses with nlohmann's words");
    }
    return 0;
}
