#include "core/watch/lines/known_lines.hpp"

namespace quillmere::KnownLines {

bool nothingRead(int notYet, int failing, int services) {
    return services > 0 && failing == 0 && notYet >= services;
}

std::string unchecked(int notYet, int failing, int services) {
    if (notYet <= 0 && failing <= 0) return {};
    if (nothingRead(notYet, failing, services)) {
        return services == 1 ? "not checked yet: Quillmere hasn't reached it"
                             : "not checked yet: Quillmere hasn't reached them";
    }
    const std::string of = " of " + std::to_string(services) + " services ";
    if (failing > 0 && notYet > 0) {
        return std::to_string(failing) + of + "couldn't be checked, " + std::to_string(notYet) + " not checked yet";
    }
    if (failing > 0) return std::to_string(failing) + of + "couldn't be checked";
    return std::to_string(notYet) + of + "not checked yet";
}

std::string unchecked(const AppKnowledge& known) {
    const int withSource = static_cast<int>(known.services.size()) - known.count(Known::noSource);
    return unchecked(known.count(Known::notCheckedYet), known.count(Known::couldntBeChecked), withSource);
}

std::string serviceState(Known known, const std::string& vendor) {
    switch (known) {
    case Known::checked: return {};
    case Known::notCheckedYet: return "Not checked yet: Quillmere hasn't reached " + vendor + "'s status page.";
    case Known::couldntBeChecked: return "Couldn't be checked: Quillmere can't read " + vendor + "'s status page now.";
    case Known::noSource: return "Quillmere reads no status page for it.";
    }
    return {};
}

}  // namespace quillmere::KnownLines
