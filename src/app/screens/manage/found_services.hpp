#pragma once

// What step 2 of the add-app sheet shows of a reading: one row per service found or added by hand, with its tick,
// the title and summary over them, the domain's certificate line and the vendors offered for adding by hand.
//
//     a repository finding with evidence "stripe in package.json:12", "STRIPE_KEY in .env.example"
//                                    -> {stripe, "stripe in package.json:12 · STRIPE_KEY in .env.example"}
//     a domain finding "MX mx.example-mail.test" -> {mailer, "From the domain · MX mx.example-mail.test"}
//     a service added by hand                    -> {service, "Added by you"}

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/manage/add_app_state.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"

namespace quillmere {

struct FoundRow {
    ServiceRef service;
    std::string detail;

    friend bool operator==(const FoundRow&, const FoundRow&) = default;
};

// The repository's findings, then the domain's not already shown, then those added by hand not already shown.
std::vector<FoundRow> foundRows(const AddAppState& state);

// Whether a row's service is ticked: a service without an entry counts as ticked.
bool isTicked(const AddAppState& state, const ServiceRef& service);

// The ticked rows' services in row order.
std::vector<ServiceRef> tickedServices(const AddAppState& state);

// Adds a service by hand (once) and ticks it, also when it is already a row.
void addByHand(AddAppState& state, const ServiceRef& service);

// What a reading found, as it comes back to the sheet.
struct AppReading {
    // None when no folder was read.
    std::optional<StackReport> report;
    // None when no domain was read.
    std::optional<DomainReport> domainReport;
    // Wall-clock seconds of both readings together.
    double seconds = 0;
    // Why the folder could not be read at all, as the system says it; none when it could.
    std::optional<std::string> folderUnreadable;
};

// Takes a finished reading into the state: the new reports (a reading that read no domain leaves none, so the
// domain report always belongs to the domain in the field; one that read no folder keeps the earlier
// repository report), the ticks afresh (repository findings ticked when strong, domain-only findings ticked),
// the seconds, and step 2; a folder that could not be read, or files of it that were skipped
// (skippedFilesProblem), are said as the sheet's problem.
void takeReading(AddAppState& state, AppReading reading);

// What the sheet says of the files read by name that the reading skipped, one file or several, each with why
// ("package.json (it doesn't parse) was skipped, so nothing in it was found. Check it, then go back and read it
// again."); none when none was.
std::optional<std::string> skippedFilesProblem(const std::vector<SkippedFile>& skipped);

// What the sheet says when a reading failed before it finished.
std::string readingFailed();

// "<name> uses <rows> service(s)".
std::string checkTitle(const AddAppState& state);

// Whether anything of the domain answered the reading: DNS, the certificate or the registration. Offline, none
// does.
bool domainAnswered(const DomainReport& report);

// " from <folder>" and " and <domain>", each when present; the folder as `shownPath` shows it. The domain is the
// one the reading read (not what was typed in the field since), and only when something of it answered.
std::string sources(const AddAppState& state, const std::string& home);

// What of a domain that was read couldn't be read, in one sentence: "shop.example's DNS and registration couldn't
// be read now; Quillmere reads them again once it watches the app."; none when every part was read.
std::optional<std::string> domainPartsUnread(const DomainReport& report);

// "Read in 0.40 s from ~/shop and shop.example. Your code stayed on this computer." The seconds always with two
// decimals and a full stop, whatever the locale. A domain of which nothing answered is said to be read later, and
// of one that answered in part, the parts that couldn't be read (domainPartsUnread).
std::string readSummary(const AddAppState& state, const std::string& home);

// "Certificate: <issuer>, renews itself|expires <day>" with the mail-spoofing warning when the DMARC policy is
// missing or "none"; none without a domain report or a certificate expiry.
std::optional<std::string> certificateLine(const std::optional<DomainReport>& report, Date now,
                                           const Calendar& calendar);

// One entry of the "+ Add one it missed" menu: a vendor, or a vendor with its products as a submenu.
struct MissedEntry {
    std::string title;
    // The vendor reference when the vendor lists no products.
    std::optional<ServiceRef> service;
    // The products' names and references, in catalogue order.
    std::vector<std::pair<std::string, ServiceRef>> products;

    friend bool operator==(const MissedEntry&, const MissedEntry&) = default;
};

// Every vendor of the catalogue, sorted by name by code point (upper case first), equal names in catalogue order.
std::vector<MissedEntry> missedMenu(const Catalogue& catalogue);

}  // namespace quillmere
