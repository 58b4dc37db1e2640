#include "core/watch/overview/mail_item.hpp"

#include <set>
#include <string>

#include "core/fetch/domain/domain_reader.hpp"

namespace quillmere {

std::optional<AttentionItem> mailItem(const std::vector<DomainReport>& reports, const PublicSuffixes& suffixes) {
    std::set<std::string> domains;
    std::size_t unprotected = 0;
    std::size_t withoutRecord = 0;
    for (const auto& report : reports) {
        if (report.dmarcPolicy && *report.dmarcPolicy != "none") continue;
        // A policy that could not be read this time is unknown, not missing.
        if (DomainReader::mailPolicyUnknown(report)) continue;
        if (suffixes.isUnderPrivateSuffix(report.host)) continue;
        ++unprotected;
        if (!report.dmarcPolicy) ++withoutRecord;
        domains.insert(report.apex);
    }
    if (domains.empty()) return std::nullopt;

    std::string listed;
    std::string joined;
    for (const auto& domain : domains) {
        listed += (listed.empty() ? "" : ", ") + domain;
        joined += (joined.empty() ? "" : ",") + domain;
    }
    const std::string where = domains.size() == 1 ? *domains.begin() : std::to_string(domains.size()) + " domains";
    const std::string policy = withoutRecord == unprotected ? "No DMARC record" : "DMARC p=none";
    return AttentionItem{"mail:" + joined,
                         AttentionItem::Kind::mail,
                         Level::thisWeek,
                         std::nullopt,
                         "Mail isn't protected from spoofing on " + where,
                         policy + " \u00B7 " + listed,
                         std::nullopt};
}

}  // namespace quillmere
