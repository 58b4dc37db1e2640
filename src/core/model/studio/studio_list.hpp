#pragma once

// The studio list: the studio's other products, read from one JSON file that ships with the application.
//
//     {"studio": {"name": "ferncastle", "site": "https://ferncastle.example"},
//      "products": [{"id": "tidewell", "name": "Tidewell", "subtitle": "...", "kicker": "Mac app",
//                    "site": "https://ferncastle.example/tidewell", "accent": "#3FB6A8"}]}
//
// Decoding is strict: a missing or mistyped key anywhere, or a site that does not parse as a URL
// (text::parsesAsURL), gives no list at all. Keys not named here are ignored. The program only reads the file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"

namespace quillmere {

// A text that must parse as a URL when decoded (text::parsesAsURL); kept as written.
struct URLTextCoding {
    static json::Json encode(const std::string& text) { return text; }
    static void decode(const json::Node& node, std::string& out);
};
inline constexpr URLTextCoding urlText{};

struct StudioList {
    struct Studio {
        std::string name;
        std::string site;  // parses as a URL

        friend bool operator==(const Studio&, const Studio&) = default;
        static constexpr auto fields = std::tuple{
            json::field("name", &Studio::name),
            json::field("site", &Studio::site, urlText),
        };
    };

    struct Product {
        std::string id;
        std::string name;
        std::string subtitle;
        std::string kicker;
        std::string site;  // parses as a URL
        std::optional<std::string> accent;

        // The accent as 0xRRGGBB: "#" and six hexadecimal digits, read by hand. None for anything else.
        std::optional<std::uint32_t> accentHex() const;

        friend bool operator==(const Product&, const Product&) = default;
        static constexpr auto fields = std::tuple{
            json::field("id", &Product::id),
            json::field("name", &Product::name),
            json::field("subtitle", &Product::subtitle),
            json::field("kicker", &Product::kicker),
            json::field("site", &Product::site, urlText),
            json::field("accent", &Product::accent),
        };
    };

    Studio studio;
    std::vector<Product> products;

    friend bool operator==(const StudioList&, const StudioList&) = default;
    static constexpr auto fields = std::tuple{
        json::field("studio", &StudioList::studio),
        json::field("products", &StudioList::products),
    };

    // The list in the file at `from`, without any product whose id is `excluding`, the others in file order.
    // None when the file cannot be read or is not a list of this shape; why is not reported.
    static std::optional<StudioList> load(const std::filesystem::path& from, std::string_view excluding);

    // The same from the file's bytes.
    static std::optional<StudioList> decode(std::string_view bytes, std::string_view excluding);
};

// The value of an accent text: "#" followed by exactly six user-perceived characters that read as one
// unsigned hexadecimal number, as the standard reading of an unsigned number in base 16 takes them: digits
// 0-9 and a-f in either case, optionally after a single "+"; a "-" is accepted only when every digit after
// it is 0, which gives 0. Blanks and "0x" are not accepted. The result is at most 0xFFFFFF.
std::optional<std::uint32_t> accentValue(std::string_view accent);

}  // namespace quillmere
