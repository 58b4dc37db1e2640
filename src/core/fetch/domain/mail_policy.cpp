#include "core/fetch/domain/mail_policy.hpp"

#include <algorithm>

#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::MailPolicy {

namespace {

std::optional<std::string> firstBeginningWith(const std::vector<std::string>& records, std::string_view start) {
    const auto found = std::ranges::find_if(records, [start](const std::string& record) { return record.starts_with(start); });
    if (found == records.end()) return std::nullopt;
    return *found;
}

}  // namespace

std::optional<std::string> spfRecord(const std::vector<std::string>& txtRecords) {
    return firstBeginningWith(txtRecords, "v=spf1");
}

std::vector<std::string> spfIncludes(std::string_view spf) {
    constexpr std::string_view include = "include:";
    std::vector<std::string> domains;
    for (const auto piece : text::nonEmptyParts(spf, ' ')) {
        if (piece.starts_with(include)) domains.emplace_back(piece.substr(include.size()));
    }
    return domains;
}

std::optional<std::string> dmarcPolicy(const std::vector<std::string>& txtRecords) {
    const auto record = firstBeginningWith(txtRecords, "v=DMARC1");
    if (!record) return std::nullopt;
    for (const auto piece : text::nonEmptyParts(*record, ';')) {
        const auto tag = text::trimWhitespace(piece);
        if (tag.starts_with("p=")) return std::string(tag.substr(2));
    }
    return std::nullopt;
}

}  // namespace quillmere::MailPolicy
