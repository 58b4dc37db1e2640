#include "core/model/studio/studio_list.hpp"

#include <algorithm>

#include "core/model/files/read_file.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"
#include "core/model/text/url_syntax.hpp"

namespace quillmere {
namespace {

constexpr bool isHexDigit(char c) {
    return text::isASCIIDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

void URLTextCoding::decode(const json::Node& node, std::string& out) {
    std::string text;
    json::decodeValue(node, text);
    if (!text::parsesAsURL(text)) node.fail("Invalid URL string.");
    out = std::move(text);
}

std::optional<StudioList> StudioList::decode(std::string_view bytes, std::string_view excluding) {
    auto decoded = json::decodeText<StudioList>(bytes);
    if (!decoded) return std::nullopt;
    StudioList list = std::move(*decoded);
    std::erase_if(list.products, [&](const Product& product) { return product.id == excluding; });
    return list;
}

std::optional<StudioList> StudioList::load(const std::filesystem::path& from, std::string_view excluding) {
    const auto bytes = files::readWholeFile(from);
    if (!bytes) return std::nullopt;
    return decode(*bytes, excluding);
}

std::optional<std::uint32_t> StudioList::Product::accentHex() const {
    if (!accent) return std::nullopt;
    return accentValue(*accent);
}

std::optional<std::uint32_t> accentValue(std::string_view accent) {
    if (!accent.starts_with('#') || text::graphemeCount(accent) != 7) return std::nullopt;
    std::string_view digits = accent.substr(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isHexDigit)) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const auto digit = text::isASCIIDigit(c) ? c - '0' : text::asciiLower(c) - 'a' + 10;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Six characters at most give six digits, so the value fits in 24 bits. Below zero only -0 reads.
    if (negative && value != 0) return std::nullopt;
    return value;
}

}  // namespace quillmere
