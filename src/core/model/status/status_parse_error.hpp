#pragma once

#include <string>
#include <utility>

namespace quillmere {

// The one error of the status readers: the answer was not understood, with a short text saying why.
struct StatusParseError {
    std::string text;

    static StatusParseError notUnderstood(std::string text) { return StatusParseError{std::move(text)}; }

    // Exactly the carried text.
    const std::string& description() const { return text; }
};

}  // namespace quillmere
