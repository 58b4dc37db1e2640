#pragma once

// Text from outside may mark code with backticks, the way Markdown does. This splits such a text into its runs, so
// that a code run can be drawn in the monospaced font without its backticks. Everything else stays as it stands:
// a backtick run with no closing run of the same length is ordinary text.
//
//     "Use `constructEvent` here"  -> "Use ", code "constructEvent", " here"
//     "`` a`b ``"                  -> code "a`b"
//     "it`s"                       -> "it`s"

#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

struct TextRun {
    std::string text;
    bool code = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of `text` in order; neighbouring plain runs are joined, and empty runs are left out.
std::vector<TextRun> codeSpans(std::string_view text);

// The text as read: the runs' texts run together, without the backticks that marked the code.
std::string withoutCodeMarks(std::string_view text);

}  // namespace quillmere
