#include "app/screens/pieces/code_spans.hpp"

namespace quillmere {

namespace {

std::size_t backticksAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] == '`') ++end;
    return end - at;
}

// Where the run of exactly `length` backticks that closes a span opened before `from` starts; npos when none.
std::size_t closingRun(std::string_view text, std::size_t from, std::size_t length) {
    for (std::size_t at = text.find('`', from); at != std::string_view::npos; at = text.find('`', at)) {
        const std::size_t run = backticksAt(text, at);
        if (run == length) return at;
        at += run;
    }
    return std::string_view::npos;
}

// A code span's content loses one space at each end when it has one at both and is not all spaces.
std::string_view trimmedCode(std::string_view code) {
    const bool padded = code.size() >= 2 && code.front() == ' ' && code.back() == ' ';
    if (padded && code.find_first_not_of(' ') != std::string_view::npos) return code.substr(1, code.size() - 2);
    return code;
}

void addRun(std::vector<TextRun>& runs, std::string_view text, bool code) {
    if (text.empty()) return;
    if (!code && !runs.empty() && !runs.back().code) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), code});
}

}  // namespace

std::vector<TextRun> codeSpans(std::string_view text) {
    std::vector<TextRun> runs;
    std::size_t plainFrom = 0;
    std::size_t at = text.find('`');
    while (at != std::string_view::npos) {
        const std::size_t length = backticksAt(text, at);
        const std::size_t close = closingRun(text, at + length, length);
        if (close == std::string_view::npos) {
            at = text.find('`', at + length);
            continue;
        }
        addRun(runs, text.substr(plainFrom, at - plainFrom), false);
        addRun(runs, trimmedCode(text.substr(at + length, close - at - length)), true);
        plainFrom = close + length;
        at = text.find('`', plainFrom);
    }
    addRun(runs, text.substr(plainFrom), false);
    return runs;
}

std::string withoutCodeMarks(std::string_view text) {
    std::string read;
    for (const TextRun& run : codeSpans(text)) read += run.text;
    return read;
}

}  // namespace quillmere
