#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/rule.hpp"
#include "core/model/catalogue/signal_kind.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// A catalogue's detection patterns as one ordered rule list per signal kind. Built once and never
// changed, so it may be read from any thread.
//
// Rules are gathered vendor by vendor (the vendor's own, then each product's), then technology by
// technology, and each kind's list is stably sorted into match order: longer patterns (counted in
// user-perceived characters) first, and on equal length a product before anything else. A product
// therefore wins over its vendor on an equal pattern, and otherwise the catalogue's order decides.
// DNS patterns are the domain reader's and never become rules.
class RuleBook {
public:
    explicit RuleBook(const Catalogue& catalogue);

    // Every kind that has at least one rule, with its rules in match order.
    const std::map<SignalKind, std::vector<Rule>>& rules() const { return rules_; }
    // The rules of one kind in match order; empty when the catalogue has no pattern of that kind.
    const std::vector<Rule>& rules(SignalKind kind) const;

    // The service of the first rule of the kind that matches the value (see patternMatches).
    std::optional<ServiceRef> match(SignalKind kind, std::string_view value) const;
    // The services of every matching rule, in match order, each service once.
    std::vector<ServiceRef> matchAll(SignalKind kind, std::string_view value) const;

private:
    std::map<SignalKind, std::vector<Rule>> rules_;
};

}  // namespace quillmere
