#include "core/stack/rules/model_mentions.hpp"

#include <algorithm>
#include <iterator>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::ModelMentions {
namespace {

constexpr std::string_view claudePrefix = "claude-";

bool isWholeNumber(std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, text::isASCIIDigit);
}

std::string anthropicMention(const text::Match& match) {
    std::string mention = text::lowercase(match.group(1));
    if (!match.group(2).empty()) {
        mention += ' ';
        mention += match.group(2);
    }
    return mention;
}

std::string geminiMention(const text::Match& match) {
    std::string tier = text::lowercase(match.group(2));
    std::ranges::replace(tier, ' ', '-');
    std::string mention = "gemini-";
    mention += match.group(1);
    mention += '-';
    mention += tier;
    return mention;
}

std::string openaiMention(const text::Match& match) { return text::lowercase(match.group(1)); }

}  // namespace

const text::Regex& anthropic() {
    static const text::Regex pattern =
        text::Regex::builtIn(R"(\b(Opus|Sonnet|Haiku|Fable)\s*([0-9]+(?:\.[0-9]+)?)?)", text::Regex::caseInsensitive);
    return pattern;
}

const text::Regex& gemini() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"(\bGemini\s+([0-9]+(?:\.[0-9]+)?)\s+(Flash-Lite|Flash Lite|Flash|Pro)\b)", text::Regex::caseInsensitive);
    return pattern;
}

const text::Regex& openai() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"(\b(GPT-[0-9][0-9a-z.]*(?:-mini|-nano)?|o[134](?:-mini|-pro)?)\b)", text::Regex::caseInsensitive);
    return pattern;
}

std::vector<std::string> find(std::string_view text, std::string_view vendor) {
    const text::Regex* pattern = nullptr;
    std::string (*mention)(const text::Match&) = nullptr;
    if (vendor == "anthropic") {
        pattern = &anthropic();
        mention = anthropicMention;
    } else if (vendor == "gemini-api" || vendor == "google-cloud") {
        pattern = &gemini();
        mention = geminiMention;
    } else if (vendor == "openai") {
        pattern = &openai();
        mention = openaiMention;
    } else {
        return {};
    }
    std::vector<std::string> mentions;
    for (const auto& match : pattern->allMatches(text)) mentions.push_back(mention(match));
    return mentions;
}

bool matches(std::string_view model, std::string_view mention) {
    if (model.starts_with(claudePrefix)) {
        const auto parts = text::nonEmptyParts(mention, ' ');
        if (parts.empty()) return false;
        const std::string_view family = parts[0];
        if (model.find(family) == std::string_view::npos) return false;
        if (parts.size() == 1) return true;
        std::string version(parts[1]);
        std::ranges::replace(version, '.', '-');
        const std::string familyFirst = std::string(family) + "-" + version;
        const std::string versionFirst = "-" + version + "-" + std::string(family);
        return model.find(familyFirst) != std::string_view::npos || model.find(versionFirst) != std::string_view::npos;
    }
    if (model == mention) return true;
    if (!model.starts_with(mention)) return false;
    const std::string_view rest = model.substr(mention.size());
    return rest.starts_with("-0") || rest.starts_with("-20");
}

std::string display(std::string_view model) {
    if (!model.starts_with(claudePrefix)) return std::string(model);
    const auto parts = text::nonEmptyParts(model.substr(claudePrefix.size()), '-');
    const auto family = std::ranges::find_if_not(parts, isWholeNumber);
    if (family == parts.end()) return std::string(model);
    std::vector<std::string_view> numbers;
    std::ranges::copy_if(parts, std::back_inserter(numbers), isWholeNumber);
    std::string shown = text::capitalised(*family);
    if (!numbers.empty()) {
        shown += ' ';
        shown += numbers[0];
        if (numbers.size() > 1) {
            shown += '.';
            shown += numbers[1];
        }
    }
    return shown;
}

}  // namespace quillmere::ModelMentions
