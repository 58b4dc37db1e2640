#include "core/stack/summaries/on_device_model.hpp"

#include <algorithm>
#include <set>

#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

std::set<std::string, std::less<>> numbersIn(std::string_view text) {
    std::set<std::string, std::less<>> numbers;
    for (const auto& match : OnDeviceModel::numberRe().allMatches(text)) numbers.emplace(match.group(0));
    return numbers;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator, std::string_view prefix = {}) {
    std::string text;
    for (const auto& part : parts) {
        if (&part != &parts.front()) text += separator;
        text += prefix;
        text += part;
    }
    return text;
}

}  // namespace

const text::Regex& OnDeviceModel::numberRe() {
    static const text::Regex pattern = text::Regex::builtIn(R"([0-9]+(?:[.,][0-9]+)*)");
    return pattern;
}

std::string OnDeviceModel::prompt(const std::vector<std::string>& lines) {
    return "Lines:\n" + joined(lines, "\n", "- ");
}

bool OnDeviceModel::addsNoNumbers(std::string_view summary, const std::vector<std::string>& lines) {
    const auto inLines = numbersIn(joined(lines, " "));
    return std::ranges::all_of(numbersIn(summary),
                               [&inLines](const std::string& number) { return inLines.contains(number); });
}

std::optional<std::string> OnDeviceModel::summary(const std::vector<std::string>& lines) const {
    if (!isAvailable() || lines.empty()) return std::nullopt;
    const auto session = newSession(instructions);
    if (!session) return std::nullopt;
    const auto reply = session->respond(prompt(lines));
    if (!reply) return std::nullopt;
    std::string text(text::trimWhitespace(*reply));
    if (!addsNoNumbers(text, lines) || text.find('!') != std::string::npos) return std::nullopt;
    return text;
}

}  // namespace quillmere
