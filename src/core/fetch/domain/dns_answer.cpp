#include "core/fetch/domain/dns_answer.hpp"

#include <array>
#include <utility>

#include "core/model/coding/json.hpp"

namespace quillmere::DNSAnswer {

std::optional<int> typeCode(std::string_view typeName) {
    static constexpr std::array<std::pair<std::string_view, int>, 5> codes = {
        {{"A", 1}, {"NS", 2}, {"CNAME", 5}, {"MX", 15}, {"TXT", 16}}};
    for (const auto& [name, code] : codes) {
        if (name == typeName) return code;
    }
    return std::nullopt;
}

std::string cleaned(std::string_view data) {
    constexpr std::string_view ends = "\". ";
    const auto first = data.find_first_not_of(ends);
    if (first == std::string_view::npos) return {};
    const std::string_view trimmed = data.substr(first, data.find_last_not_of(ends) - first + 1);
    // A joint is taken out as soon as it forms, so one that appears where another was taken out goes too and the
    // text keeps none: cleaning a cleaned record changes nothing. The trimmed text begins and ends with a character
    // that is in no joint, so the ends stay clean.
    constexpr std::string_view joint = "\" \"";
    std::string text;
    text.reserve(trimmed.size());
    for (const char character : trimmed) {
        text.push_back(character);
        if (text.ends_with(joint)) text.resize(text.size() - joint.size());
    }
    return text;
}

namespace {

// A resolver's answer code that still answers the question: 0 (the records follow) and 3 (the name does not
// exist, so there are none). Any other (a server failure, a refusal) leaves the question unanswered, and so does
// an object without one: a resolver's answer always carries its code, so `{}` or an error object answered with
// 200 is no answer.
bool answersTheQuestion(const json::Json& answer) {
    const auto status = answer.find("Status");
    return status != answer.end() && status->is_number_integer() && (*status == 0 || *status == 3);
}

}  // namespace

std::optional<std::vector<std::string>> records(std::string_view body, std::string_view typeName) {
    const auto parsed = json::parse(body);
    if (!parsed || !parsed->is_object() || !answersTheQuestion(*parsed)) return std::nullopt;
    std::vector<std::string> found;
    const auto answers = parsed->find("Answer");
    if (answers == parsed->end() || !answers->is_array()) return found;
    const auto code = typeCode(typeName);
    for (const auto& answer : *answers) {
        if (!answer.is_object()) continue;
        if (code) {
            const auto type = answer.find("type");
            if (type == answer.end() || !type->is_number_integer() || *type != *code) continue;
        }
        const auto data = answer.find("data");
        if (data != answer.end() && data->is_string()) found.push_back(cleaned(data->get_ref<const std::string&>()));
    }
    return found;
}

}  // namespace quillmere::DNSAnswer
