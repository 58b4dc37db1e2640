#pragma once

// Reading a monthly report back: an app's section, and how many incidents it counts as touching the app.

#include <regex>
#include <string>

namespace quillmere::testing {

// The app's section of a report; empty when it has none.
inline std::string sectionOf(const std::string& report, const std::string& app) {
    const std::string heading = "## " + app + "\n";
    const auto start = report.find(heading);
    if (start == std::string::npos) return {};
    const auto end = report.find("\n## ", start + heading.size());
    return report.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// How many incidents the app's section counts as touching it: affecting it, might have, or either but not counted
// (", 1 not counted: …"); -1 when it counts none.
inline int touchingCounted(const std::string& report, const std::string& app) {
    const std::string text = sectionOf(report, app);
    static const std::regex counted(R"(: (\d+) affecting .*, (\d+) might have, \d+ not you(?:, (\d+) not counted)?)");
    std::smatch match;
    if (!std::regex_search(text, match, counted)) return -1;
    return std::stoi(match[1]) + std::stoi(match[2]) + (match[3].matched ? std::stoi(match[3]) : 0);
}

}  // namespace quillmere::testing
