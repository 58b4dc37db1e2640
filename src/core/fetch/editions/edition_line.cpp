#include "core/fetch/editions/edition_line.hpp"

#include "core/fetch/text/dates.hpp"
#include "core/model/phrases.hpp"

namespace quillmere::Lines {

std::string serviceList(const Catalogue& catalogue, Date now, const Calendar& calendar) {
    if (catalogue.edition() <= 0) return "Built in";
    std::string line = "Version " + std::to_string(catalogue.edition());
    if (const auto published = catalogue.published ? Dates::parse(*catalogue.published) : std::nullopt) {
        line += ", updated " + Phrases::day(*published, now, calendar);
    }
    return line;
}

}  // namespace quillmere::Lines
