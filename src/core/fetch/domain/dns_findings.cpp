#include "core/fetch/domain/dns_findings.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

namespace quillmere {

namespace {

constexpr std::size_t evidenceCap = 3;

using Patterns = std::optional<std::vector<std::string>>;

bool occursIn(std::string_view record, const std::string& pattern) { return record.find(pattern) != std::string_view::npos; }
bool begins(std::string_view record, const std::string& pattern) { return record.starts_with(pattern); }

// Whether any pattern matches the record by `test`.
template <class Test>
bool anyMatches(const Patterns& patterns, std::string_view record, Test test) {
    return patterns && std::ranges::any_of(*patterns, [&](const std::string& pattern) { return test(record, pattern); });
}

// The mail host of an MX record: its last space-separated word ("10 mx.example.com" gives "mx.example.com").
std::string_view mailHost(std::string_view record) {
    const auto space = record.rfind(' ');
    return space == std::string_view::npos ? record : record.substr(space + 1);
}

// Findings in the order first noted, each with at most three pieces of evidence.
class Notes {
public:
    explicit Notes(const std::string& host) : host_(host) {}

    void note(const ServiceRef& service, std::string_view type, std::string_view value) {
        Evidence evidence{SignalKind::hosts, std::string(type) + " " + std::string(value), host_, std::nullopt};
        const auto found = std::ranges::find(findings_, service, &Finding::service);
        if (found == findings_.end()) {
            findings_.push_back(Finding{service, {std::move(evidence)}});
        } else if (found->evidence.size() < evidenceCap) {
            found->evidence.push_back(std::move(evidence));
        }
    }

    // Without the vendors that one of their products stands in for.
    std::vector<Finding> findings() && {
        std::set<std::string> withProducts;
        for (const auto& finding : findings_) {
            if (finding.service.isProduct()) withProducts.insert(*finding.service.vendorID());
        }
        std::erase_if(findings_, [&](const Finding& finding) {
            return finding.service.isVendor() && withProducts.contains(*finding.service.vendorID());
        });
        return std::move(findings_);
    }

private:
    const std::string& host_;
    std::vector<Finding> findings_;
};

void match(Notes& notes, const ServiceRef& service, const DNSDetect& patterns, const DNSRecords& records) {
    for (const auto& record : records.ns) {
        if (anyMatches(patterns.ns, record, occursIn)) notes.note(service, "NS", record);
    }
    for (const auto& record : records.cname) {
        if (anyMatches(patterns.cname, record, occursIn)) notes.note(service, "CNAME", record);
    }
    for (const auto& record : records.a) {
        if (anyMatches(patterns.a, record, begins)) notes.note(service, "A", record);
    }
    for (const auto& record : records.mx) {
        if (anyMatches(patterns.mx, record, occursIn)) notes.note(service, "MX", mailHost(record));
    }
    for (const auto& domain : records.spfIncludes) {
        if (anyMatches(patterns.spf, domain, occursIn)) notes.note(service, "SPF", "include:" + domain);
    }
}

}  // namespace

std::vector<Finding> dnsFindings(const Catalogue& catalogue, const DNSRecords& records, const std::string& host) {
    Notes notes(host);
    for (const auto& vendor : catalogue.vendors) {
        if (vendor.detect.dns) match(notes, ServiceRef::vendor(vendor.id), *vendor.detect.dns, records);
        if (!vendor.products) continue;
        for (const auto& product : *vendor.products) {
            if (product.detect.dns) match(notes, ServiceRef::product(vendor.id, product.id), *product.detect.dns, records);
        }
    }
    return std::move(notes).findings();
}

}  // namespace quillmere
