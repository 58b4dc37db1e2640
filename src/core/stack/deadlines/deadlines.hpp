#pragma once

// The builders that turn what the watch engine has read into one app's deadlines: retirement rows of model
// deprecation pages, runtime lifecycle rows, a domain's certificate and registration, and the entries of
// Apple's upcoming-requirements page. Pure: each reads only its arguments (`now` included).
//
// Day strings ("2026-03-31") are read as noon UTC of that day; an entry whose day does not read, a row
// without a retirement day or a cycle without an end gives no deadline, and the others are still built.
// Unless a builder says otherwise a deadline is "exact", has no evidence, no replacement and does not renew
// itself.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/fetch/pages/reader_entry.hpp"
#include "core/fetch/pages/retirement_row.hpp"
#include "core/fetch/versions/lifecycle.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/model_use.hpp"
#include "core/model/stack/runtime_use.hpp"
#include "core/stack/deadlines/deadline.hpp"

namespace quillmere {

// Where the two fixed source addresses point. Both are settings; the paths after them are fixed.
struct DeadlineSources {
    // The RDAP bootstrap service the domain reader asks (`DomainServices::registration`).
    std::string registration = std::string(DomainServices::defaultRegistration);
    // Apple's developer site.
    std::string appleDeveloper = "https://developer.apple.com";
};

namespace Deadlines {

// One retirement per model use, in use order: the first row for exactly that model with a retirement day,
// else the first with a day for a dated alias of it ("gpt-4o-2024-05-13" for "gpt-4o"). Subject the use's
// model id, qualifier the row's (else "exact"), source `sourceURL` of the row's source, evidence the use's
// places, replacement the row's.
std::vector<Deadline> models(const std::vector<ModelUse>& uses, std::string_view app,
                             const std::vector<RetirementRow>& rows,
                             const std::function<std::string(std::string_view)>& sourceURL);

// The candidate is the base model id, "-" and a day of this century and nothing else:
// isDatedAlias("gpt-4o", "gpt-4o-2024-05-13") is true; "gpt-4o-mini" and "gpt-4o-1999-01-01" are not.
bool isDatedAlias(std::string_view base, std::string_view candidate);

// One end of life per runtime and cycle, in use order (the first use of a cycle is its evidence, at line 1 when
// the use has no line). The maps are keyed by runtime id: its lifecycle rows, its display name (else the id
// shows) and the address its lifecycle data came from (else empty). Subject the name, " " and the cycle.
std::vector<Deadline> runtimes(const std::vector<RuntimeUse>& uses, std::string_view app,
                               const std::map<std::string, std::vector<Lifecycle>>& lifecycles,
                               const std::map<std::string, std::string>& names,
                               const std::map<std::string, std::string>& sources);

// The certificate of a host expires; it renews itself when its issuer is one that renews automatically.
// Source "https://" and the host.
Deadline certificate(std::string_view host, std::optional<std::string_view> app, Date expires,
                     std::string_view issuer);

// The registration of a domain expires; the registrar, when known, is the replacement. Source the domain's
// record on the RDAP bootstrap service: "<registration>/domain/<domain>".
Deadline domain(std::string_view domain, std::optional<std::string_view> app, Date expires,
                std::optional<std::string_view> registrar, const DeadlineSources& sources = {});

// Apple's announced requirements still ahead of `now` (an entry the page marks past is never one; one dated
// today is one until noon UTC). No app; subject the entry's title; source the upcoming-requirements page
// "<appleDeveloper>/news/upcoming-requirements/".
std::vector<Deadline> apple(const std::vector<ReaderEntry>& entries, Date now, const DeadlineSources& sources = {});

// An issuer that renews certificates automatically: its name contains "Let's Encrypt", "Google Trust
// Services", "Amazon" or "Cloudflare", or it is the whole short name of such an intermediate ("R3", "E5",
// "R10", "WE1", "YR2"; not "Example CA R3").
bool isManaged(std::string_view issuer);

}  // namespace Deadlines

}  // namespace quillmere
