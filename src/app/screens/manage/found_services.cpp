/*
 * Derives the check step's rows and sentences from the add-app state, and updates that state when
 * a reading arrives or the user adds a service. foundRows is the one list that the title, the
 * ticks and tickedServices all count from: repository findings first, then domain findings, then
 * services added by hand, each service once. takeReading replaces the reports and resets the
 * ticks. isTicked counts a service with no tick entry as ticked, and addByHand both records and
 * ticks. The rest turns the domain report and the reading's time into the summary, the certificate
 * line and the problem messages, and sorts the catalogue into the menu of services to add.
 */
#include "app/screens/manage/found_services.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/model/phrases.hpp"
#include "core/stack/deadlines/deadlines.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

bool hasRow(const std::vector<FoundRow>& rows, const ServiceRef& service) {
    return std::any_of(rows.begin(), rows.end(), [&](const FoundRow& row) { return row.service == service; });
}

std::string repositoryDetail(const Finding& finding) {
    std::string detail;
    // At most the first two pieces of evidence are joined: three pieces give "a · b". A finding
    // with no evidence gives an empty detail.
    for (std::size_t i = 0; i < finding.evidence.size() && i < 2; ++i) {
        if (i > 0) detail += " · ";
        detail += finding.evidence[i].description();
    }
    return detail;
}

// The seconds with two decimals and a full stop, whatever the locale says.
std::string twoDecimals(double seconds) {
    std::array<char, 64> text{};
    // std::to_chars ignores the locale. With fixed format and precision 2, 1.234 gives "1.23". The
    // string ends at the returned ptr.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 2);
    return std::string(text.data(), written.ptr);
}

// Whether the domain's reading failed in the part this sentence of the reader names.
bool failed(const DomainReport& report, std::string_view sentence) {
    // The sentence must match one of the problems exactly. A partial match doesn't count.
    return std::find(report.problems.begin(), report.problems.end(), sentence) != report.problems.end();
}

}  // namespace

std::vector<FoundRow> foundRows(const AddAppState& state) {
    std::vector<FoundRow> rows;
    if (state.report)
        for (const Finding& finding : state.report->findings)
            if (!hasRow(rows, finding.service)) rows.push_back({finding.service, repositoryDetail(finding)});
    if (state.domainReport)
        for (const Finding& finding : state.domainReport->findings)
            if (!hasRow(rows, finding.service))
                rows.push_back({finding.service, "From the domain · " +
                                                     (finding.evidence.empty() ? "" : finding.evidence.front().detail)});
    for (const ServiceRef& service : state.added)
        if (!hasRow(rows, service)) rows.push_back({service, "Added by you"});
    return rows;
}

bool isTicked(const AddAppState& state, const ServiceRef& service) {
    const auto found = state.chosen.find(service);
    // A service with no entry in chosen counts as ticked. This covers services added before a
    // reading cleared the ticks.
    return found == state.chosen.end() || found->second;
}

std::vector<ServiceRef> tickedServices(const AddAppState& state) {
    std::vector<ServiceRef> ticked;
    for (const FoundRow& row : foundRows(state))
        if (isTicked(state, row.service)) ticked.push_back(row.service);
    return ticked;
}

void addByHand(AddAppState& state, const ServiceRef& service) {
    // Adding a service twice keeps a single entry, but it always ticks the service again, even one
    // the user unticked.
    if (std::find(state.added.begin(), state.added.end(), service) == state.added.end())
        state.added.push_back(service);
    state.chosen[service] = true;
}

void takeReading(AddAppState& state, AppReading reading) {
    // This is read before the move below empties the optional.
    const bool folderRead = reading.report.has_value();
    // A reading without a folder report keeps the earlier report. The domain report is always
    // replaced, even by an empty one.
    if (reading.report) state.report = std::move(reading.report);
    state.domainReport = std::move(reading.domainReport);
    state.seconds = reading.seconds;
    // Clearing the ticks drops the user's earlier choices, but state.added stays. Those services
    // then fall back to ticked through isTicked.
    state.chosen.clear();
    if (state.report)
        for (const Finding& finding : state.report->findings) state.chosen[finding.service] = finding.isStrong();
    if (state.domainReport)
        for (const Finding& finding : state.domainReport->findings) state.chosen.emplace(finding.service, true);
    state.step = 2;
    state.reading = false;
    state.problem.reset();
    // An unreadable folder takes precedence. A reading that read no folder and reports nothing
    // unreadable leaves the problem empty.
    if (reading.folderUnreadable)
        state.problem = "The repo folder couldn't be read (" + *reading.folderUnreadable +
                        "), so nothing in it was found. Check that you can open it, then go back and read it again.";
    else if (folderRead)
        state.problem = skippedFilesProblem(state.report->skippedFiles);
}

std::optional<std::string> skippedFilesProblem(const std::vector<SkippedFile>& skipped) {
    if (skipped.empty()) return std::nullopt;
    const auto why = [](SkippedFile::Why reason) -> std::string {
        switch (reason) {
        case SkippedFile::Why::tooLarge:
            // The limit is shown in whole MiB by integer division, so any remainder is dropped.
            return std::to_string(packageFileLimit / (1024 * 1024)) + " MiB or larger, more than Quillmere reads";
        case SkippedFile::Why::unreadable: return "it couldn't be opened";
        case SkippedFile::Why::doesntParse: return "it doesn't parse";
        }
        // This is reached only by a value outside the three cases, and it gives an empty reason.
        return {};
    };
    std::vector<std::string> named;
    for (const SkippedFile& file : skipped) named.push_back(file.file + " (" + why(file.why) + ")");
    if (skipped.size() == 1)
        return named.front() + " was skipped, so nothing in it was found. Check it, then go back and read it again.";
    return Phrases::list(named) + " were skipped, so nothing in them was found. Check them, then go back and read it "
                                  "again.";
}

std::string readingFailed() { return "The reading failed before it finished, so nothing was found. Try again."; }

std::string checkTitle(const AddAppState& state) {
    const std::size_t count = foundRows(state).size();
    // Example: the name "Shop" with one row gives "Shop uses 1 service", and with three rows gives
    // "Shop uses 3 services".
    return state.name + " uses " + std::to_string(count) + " service" + (count == 1 ? "" : "s");
}

bool domainAnswered(const DomainReport& report) {
    // Not answered only when DNS, the certificate and registration all failed and nothing was
    // found or dated. A failed mail policy alone doesn't decide it.
    return !(failed(report, DomainReader::dnsUnreadable) && failed(report, DomainReader::certificateUnreadable) &&
             failed(report, DomainReader::registrationUnreadable)) ||
           !report.findings.empty() || report.certificateExpires.has_value() || report.registrar.has_value() ||
           report.registrationExpires.has_value();
}

std::optional<std::string> domainPartsUnread(const DomainReport& report) {
    // The order of this table fixes the order of the list. For example, failed DNS and a failed
    // certificate give "host's DNS and certificate couldn't be read now …".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> parts{{
        {DomainReader::dnsUnreadable, "DNS"},
        {DomainReader::mailPolicyUnreadable, "mail policy"},
        {DomainReader::certificateUnreadable, "certificate"},
        {DomainReader::registrationUnreadable, "registration"},
    }};
    std::vector<std::string> unread;
    for (const auto& [sentence, part] : parts)
        if (failed(report, sentence)) unread.emplace_back(part);
    if (unread.empty()) return std::nullopt;
    return report.host + "'s " + Phrases::list(unread) + " couldn't be read now; Quillmere reads " +
           (unread.size() == 1 ? "it" : "them") + " again once it watches the app.";
}

std::string sources(const AddAppState& state, const std::string& home) {
    std::string text;
    // Each piece starts with a space, so an empty result simply leaves the summary's first
    // sentence ending at "s".
    if (state.folder) text += " from " + shownPath(*state.folder, home);
    // The domain the reading asked about, not what the field holds since, and only when something of it answered.
    if (state.domainReport && domainAnswered(*state.domainReport))
        text += " and " + state.domainReport->host;
    return text;
}

std::string readSummary(const AddAppState& state, const std::string& home) {
    std::string summary = "Read in " + twoDecimals(state.seconds) + " s" + sources(state, home) +
                          ". Your code stayed on this computer.";
    // Without a domain report the summary ends after its two fixed sentences.
    if (!state.domainReport) return summary;
    // If nothing answered, one sentence covers the whole host. Otherwise only the parts that
    // failed are named.
    if (!domainAnswered(*state.domainReport))
        summary += " Nothing of " + state.domainReport->host +
                   " could be read now; Quillmere reads it again once it watches the app.";
    else if (const auto unread = domainPartsUnread(*state.domainReport))
        summary += " " + *unread;
    return summary;
}

std::optional<std::string> certificateLine(const std::optional<DomainReport>& report, Date now,
                                           const Calendar& calendar) {
    // The line is left out when there is no report or no expiry date, even if an issuer is known.
    if (!report || !report->certificateExpires) return std::nullopt;
    const std::optional<std::string>& issuer = report->certificateIssuer;
    std::string line = "Certificate: " + issuer.value_or("?") + ", ";
    // A missing issuer shows "?" and takes the "expires" wording. Only an issuer that
    // Deadlines::isManaged accepts "renews itself".
    line += issuer && Deadlines::isManaged(*issuer) ? "renews itself" : "expires";
    line += " " + Phrases::day(*report->certificateExpires, now, calendar);
    // A failed DNS or DMARC question leaves the policy unknown: an absent policy then says nothing.
    if (DomainReader::mailPolicyUnknown(*report)) return line + " · the mail policy couldn't be read";
    const std::optional<std::string>& policy = report->dmarcPolicy;
    // Only a missing policy or "none" adds a warning: "none" shows "(DMARC p=none)" and a missing
    // policy shows "(DMARC missing)". Any other policy adds nothing.
    if (!policy || *policy == "none")
        line += " · mail isn't protected from spoofing (DMARC " + (policy ? "p=" + *policy : std::string("missing")) +
                ")";
    return line;
}

std::vector<MissedEntry> missedMenu(const Catalogue& catalogue) {
    std::vector<const Vendor*> vendors;
    for (const Vendor& vendor : catalogue.vendors) vendors.push_back(&vendor);
    // std::string compares by char; the bytes of UTF-8 order as code points do when compared unsigned.
    std::stable_sort(vendors.begin(), vendors.end(), [](const Vendor* left, const Vendor* right) {
        return std::lexicographical_compare(
            left->name.begin(), left->name.end(), right->name.begin(), right->name.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    });
    std::vector<MissedEntry> entries;
    for (const Vendor* vendor : vendors) {
        MissedEntry entry{vendor->name, std::nullopt, {}};
        // A vendor with products gets one entry per product and no vendor service. A vendor with
        // no products, or an empty list, is itself the service to add.
        if (vendor->products && !vendor->products->empty()) {
            for (const Product& product : *vendor->products)
                entry.products.emplace_back(product.name, ServiceRef::product(vendor->id, product.id));
        } else {
            entry.service = ServiceRef::vendor(vendor->id);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace quillmere
