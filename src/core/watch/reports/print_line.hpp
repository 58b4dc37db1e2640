#pragma once

#include <string>
#include <variant>

namespace quillmere {

// One line of a Markdown report, typed for laying the report out on paper.
struct PrintLine {
    // A bullet, nested `depth` levels deep (0 for a top-level bullet).
    struct Item {
        int depth = 0;
        friend bool operator==(const Item&, const Item&) = default;
    };
    // The report's title ("# ").
    struct Title {
        friend bool operator==(const Title&, const Title&) = default;
    };
    // A section heading ("## ").
    struct Heading {
        friend bool operator==(const Heading&, const Heading&) = default;
    };
    // Any other line, blank ones included.
    struct Text {
        friend bool operator==(const Text&, const Text&) = default;
    };
    using Kind = std::variant<Item, Title, Heading, Text>;

    Kind kind;
    // The line without its Markdown marker.
    std::string text;

    friend bool operator==(const PrintLine&, const PrintLine&) = default;
};

}  // namespace quillmere
