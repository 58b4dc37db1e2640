#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// A token, key or page id as the user typed or pasted it, made ready to keep.
struct SecretText {
    enum class Kind {
        // `text` is what to keep.
        value,
        // Nothing was given, or only white space: the connection is to be removed.
        empty,
        // The text holds a line break, a space, or another control, format or separator character inside, or is
        // not UTF-8. Such a text would end up split across header lines, shift into the key of a stored pair, or
        // fail later with nothing to see, so it is refused whole.
        refused,
    };

    Kind kind = Kind::empty;
    std::string text;

    friend bool operator==(const SecretText&, const SecretText&) = default;
};

// Trims every invisible character (text::isInvisible: white space and line breaks, controls, format characters
// such as a zero-width space or a byte order mark, variation selectors, Hangul fillers) from both ends of `typed`,
// then refuses it when one is left inside.
SecretText cleanSecret(std::optional<std::string_view> typed);

}  // namespace quillmere
