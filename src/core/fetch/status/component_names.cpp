#include "core/fetch/status/component_names.hpp"

#include <algorithm>
#include <deque>
#include <map>

#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {
namespace {

bool isASCIILetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

ComponentNames::ComponentNames(std::vector<std::string> known) : known_(std::move(known)), states_(1) {
    std::map<std::string_view, std::uint32_t> distinct;
    for (std::size_t place = 0; place < known_.size(); ++place) {
        const std::string& name = known_[place];
        if (text::graphemeCount(name) < 3) continue;
        const auto [found, added] = distinct.try_emplace(name, static_cast<std::uint32_t>(places_.size()));
        if (!added) {
            places_[found->second].push_back(place);
            continue;
        }
        places_.push_back({place});
        std::uint32_t state = 0;
        for (const char c : name) {
            const auto byte = static_cast<unsigned char>(c);
            std::uint32_t next = child(state, byte);
            if (next == none) {
                next = static_cast<std::uint32_t>(states_.size());
                State made;
                made.depth = states_[state].depth + 1;
                auto& edges = states_[state].next;
                edges.insert(std::ranges::lower_bound(edges, byte, {}, &std::pair<unsigned char, std::uint32_t>::first),
                             {byte, next});
                states_.push_back(std::move(made));
            }
            state = next;
        }
        states_[state].name = found->second;
    }
    // Failure links breadth first: each state's longest proper suffix that is also a state.
    std::deque<std::uint32_t> queue;
    for (const auto& [byte, next] : states_[0].next) queue.push_back(next);
    while (!queue.empty()) {
        const std::uint32_t state = queue.front();
        queue.pop_front();
        const State& current = states_[state];
        const std::uint32_t failure = current.failure;
        states_[state].output = states_[failure].name != none ? failure : states_[failure].output;
        for (const auto& [byte, next] : states_[state].next) {
            states_[next].failure = state == 0 ? 0 : step(failure, byte);
            queue.push_back(next);
        }
    }
}

std::uint32_t ComponentNames::child(std::uint32_t state, unsigned char byte) const {
    const auto& edges = states_[state].next;
    const auto found = std::ranges::lower_bound(edges, byte, {}, &std::pair<unsigned char, std::uint32_t>::first);
    return found != edges.end() && found->first == byte ? found->second : none;
}

std::uint32_t ComponentNames::step(std::uint32_t state, unsigned char byte) const {
    while (true) {
        if (const auto next = child(state, byte); next != none) return next;
        if (state == 0) return 0;
        state = states_[state].failure;
    }
}

std::vector<std::string> ComponentNames::in(std::string_view text) const {
    std::vector<std::uint32_t> named;
    std::uint32_t state = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        state = step(state, static_cast<unsigned char>(text[at]));
        const bool letterAfter = at + 1 < text.size() && isASCIILetter(text[at + 1]);
        if (letterAfter) continue;
        for (std::uint32_t ending = states_[state].name != none ? state : states_[state].output; ending != none;
             ending = states_[ending].output) {
            const std::size_t start = at + 1 - states_[ending].depth;
            if (start == 0 || !isASCIILetter(text[start - 1])) named.push_back(states_[ending].name);
        }
    }
    std::ranges::sort(named);
    named.erase(std::unique(named.begin(), named.end()), named.end());
    std::vector<std::size_t> found;
    for (const std::uint32_t name : named) found.insert(found.end(), places_[name].begin(), places_[name].end());
    std::ranges::sort(found);
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const std::size_t place : found) names.push_back(known_[place]);
    return names;
}

}  // namespace quillmere::StatusParser
