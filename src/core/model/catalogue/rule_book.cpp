/*
 * Compiles a catalogue's detect lists into one rule list per kind and answers lookups from those
 * lists. The constructor collects rules with addDetect and then puts each list in match order with
 * sortIntoMatchOrder. match and matchAll walk that same order, so the order of a list decides
 * which service wins.
 */
#include "core/model/catalogue/rule_book.hpp"

#include <algorithm>
#include <cstddef>

#include "core/model/text/unicode.hpp"

namespace quillmere {
namespace {

void addDetect(std::map<SignalKind, std::vector<Rule>>& rules, const Detect& detect, const ServiceRef& service) {
    for (const auto kind : allSignalKinds) {
        const auto& patterns = detect.patterns(kind);
        // Absent or empty lists are skipped, so rules_ never gets an entry for a kind with no
        // patterns; rules() relies on this to list only kinds that have rules.
        if (!patterns || patterns->empty()) continue;
        auto& list = rules[kind];
        // Duplicate patterns are kept as separate rules, each carrying its own service.
        for (const auto& pattern : *patterns) list.push_back(Rule{pattern, service});
    }
}

// Longer patterns first; on equal length products before everything else; ties keep their order.
void sortIntoMatchOrder(std::vector<Rule>& rules) {
    // Each key is computed once per rule instead of inside the comparator, so graphemeCount runs
    // once per pattern.
    struct Keyed {
        std::size_t length;
        bool product;
        Rule rule;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rules.size());
    for (auto& rule : rules) {
        const auto length = text::graphemeCount(rule.pattern);
        const bool product = rule.service.isProduct();
        // The rule is moved out, so the entries left in `rules` are moved-from until the clear
        // below.
        keyed.push_back(Keyed{length, product, std::move(rule)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.length != b.length) return a.length > b.length;
        // Lengths 8 and 6: the 8 goes first. On equal length a product beats a non-product; two
        // products or two non-products compare equal, and stable_sort keeps their catalogue order.
        return a.product && !b.product;
    });
    rules.clear();
    for (auto& entry : keyed) rules.push_back(std::move(entry.rule));
}

// A function-local static lets rules(kind) return a reference for a missing kind without inserting
// into rules_.
const std::vector<Rule>& noRules() {
    static const std::vector<Rule> empty;
    return empty;
}

}  // namespace

RuleBook::RuleBook(const Catalogue& catalogue) {
    for (const auto& vendor : catalogue.vendors) {
        addDetect(rules_, vendor.detect, ServiceRef::vendor(vendor.id));
        if (!vendor.products) continue;
        for (const auto& product : *vendor.products)
            addDetect(rules_, product.detect, ServiceRef::product(vendor.id, product.id));
    }
    for (const auto& technology : catalogue.technologies)
        addDetect(rules_, technology.detect, ServiceRef::technology(technology.id));
    for (auto& [kind, list] : rules_) sortIntoMatchOrder(list);
}

const std::vector<Rule>& RuleBook::rules(SignalKind kind) const {
    const auto found = rules_.find(kind);
    // find rather than operator[] keeps this const and leaves the map unchanged.
    return found == rules_.end() ? noRules() : found->second;
}

std::optional<ServiceRef> RuleBook::match(SignalKind kind, std::string_view value) const {
    for (const auto& rule : rules(kind)) {
        if (patternMatches(kind, rule.pattern, value)) return rule.service;
    }
    return std::nullopt;
}

std::vector<ServiceRef> RuleBook::matchAll(SignalKind kind, std::string_view value) const {
    std::vector<ServiceRef> services;
    for (const auto& rule : rules(kind)) {
        if (!patternMatches(kind, rule.pattern, value)) continue;
        // A linear search drops repeats, and each service keeps the position of its first matching
        // rule.
        if (std::find(services.begin(), services.end(), rule.service) == services.end()) services.push_back(rule.service);
    }
    return services;
}

}  // namespace quillmere
