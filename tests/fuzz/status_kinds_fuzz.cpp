// Every status kind's reader. The first byte picks the kind's row; the rest is the body, and what follows a NUL
// byte in it is the history feed. A hosted status page's summary reads the same whether simdjson or nlohmann reads
// its text.

#include <string>

#include "core/fetch/status/status_kinds.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "support/fuzz_checks.hpp"

using namespace quillmere;

namespace {

constexpr std::string_view vendor = "acme";

void checkStatus(const VendorStatus& status, bool inputWasUtf8) {
    fuzz::check(status.vendor == vendor, "the status carries the vendor it was read for");
    fuzz::checkUtf8(status.description, inputWasUtf8, "the description is valid UTF-8");
    for (const auto& component : status.components) {
        fuzz::checkUtf8(component.name, inputWasUtf8, "component names are valid UTF-8");
    }
    for (const auto& incident : status.incidents) {
        fuzz::check(incident.vendor == vendor, "every incident carries the vendor it was read for");
        fuzz::check(incident.id.starts_with(std::string(vendor) + ":"), "incident ids start with the vendor and \":\"");
        fuzz::checkUtf8(incident.id, inputWasUtf8, "incident ids are valid UTF-8");
        fuzz::checkUtf8(incident.title, inputWasUtf8, "incident titles are valid UTF-8");
        fuzz::checkUtf8(incident.url, inputWasUtf8, "incident addresses are valid UTF-8");
        for (const auto& update : incident.updates) {
            fuzz::checkUtf8(update.stage, inputWasUtf8, "update stages are valid UTF-8");
            fuzz::checkUtf8(update.text, inputWasUtf8, "update texts are valid UTF-8");
        }
    }
    // Incidents are kept in the saved watch state.
    fuzz::checkStableCoding(status, "a status read encodes and reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::text(data, size);
    const auto picked = fuzz::pick(StatusParser::statusKinds(), input);
    if (picked.row == nullptr) return 0;
    const auto pieces = fuzz::splitAtNul(picked.body);
    const StatusParser::SourceBody source{vendor, "https://status.example.com/api/v2/summary.json", pieces.first,
                                          pieces.second, fuzz::fuzzNow()};
    const auto status = picked.row->read(source);
    if (status) checkStatus(*status, text::isValidUtf8(picked.body));
    if (status && (picked.row->name == "rss" || picked.row->name == "atom") && !status->understood) {
        fuzz::check(status->incidents.empty() && status->indicator == Impact::none,
                    "a status feed not read whole lists no incidents");
    }
    if (picked.row->name == "statuspage") {
        // simdjson refuses a text with a NUL byte in it; nlohmann ends the text there.
        const auto byNlohmann = StatusParser::statuspage(vendor, std::string(pieces.first) + '\0', pieces.second);
        const auto bySimdjson = StatusParser::statuspage(vendor, pieces.first, pieces.second);
        fuzz::check(bySimdjson.ok() == byNlohmann.ok(), "a summary reads whether simdjson or nlohmann reads it");
        fuzz::check(bySimdjson ? *bySimdjson == *byNlohmann
                               : bySimdjson.error().description() == byNlohmann.error().description(),
                    "a summary reads the same whether simdjson or nlohmann reads it");
    }
    return 0;
}
