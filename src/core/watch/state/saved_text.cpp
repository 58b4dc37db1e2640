#include "core/watch/state/saved_text.hpp"

#include <map>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/coding/piecewise_text.hpp"

namespace quillmere {
namespace {

using json::PlaceStep;

// Stops a piecewise read that met something it does not read alone; the whole document then decides.
struct NotPiecewise {};

// The decoded members of one of the watch state's maps whose values are read one by one.
template <class T>
void takeMember(std::map<std::string, T>& into, std::span<const PlaceStep> place, const json::Json& value) {
    T decoded{};
    decodeValue(json::Node(value, json::codingPath(place)), decoded);
    // The document keeps a repeated key's last value; decoding it whole tells what that gives.
    if (!into.emplace(json::keyOf(place.back()), std::move(decoded)).second) throw NotPiecewise{};
}

// The decoded elements of one of the watch state's maps of lists whose elements are read one by one.
template <class T>
void takeElement(std::map<std::string, std::vector<T>>& into, std::span<const PlaceStep> place,
                 const json::Json& value) {
    auto& list = into[std::string(json::keyOf(place[2]))];
    // Elements arrive in order; another index means a list met twice or an element kept in the document.
    if (std::get<std::size_t>(place[3]) != list.size()) throw NotPiecewise{};
    T decoded{};
    decodeValue(json::Node(value, json::codingPath(place)), decoded);
    list.push_back(std::move(decoded));
}

// The watch state's maps whose members are read one by one, and its maps of lists whose elements are.
bool isMemberArea(std::string_view area) { return area == "incidents" || area == "statuses" || area == "domains"; }
bool isListArea(std::string_view area) {
    return area == "checks" || area == "changes" || area == "readerEntries" || area == "retirements" ||
           area == "lifecycles";
}

// What the piecewise read took out of the document, and the containers it saw finished on the way to them.
class TakenPieces {
public:
    // Takes an incident, a status, a domain reading, a source's record or an element of one of the watch state's
    // lists out of the document; throws NotPiecewise for what only the whole document decides (a key met twice on
    // the way to them, a piece that does not decode).
    bool take(std::span<const PlaceStep> place, const json::Json& container) {
        if (place.empty()) return true;
        const auto top = json::keyOf(place[0]);
        if (top == "sources") return takeSource(place, container);
        if (top != "watch") return true;
        const auto area = place.size() > 1 ? json::keyOf(place[1]) : std::string_view();
        const bool mapArea = isMemberArea(area);
        const bool listArea = isListArea(area);
        const bool member = mapArea && place.size() == 3 && std::holds_alternative<std::string>(place[2]);
        const bool element = listArea && place.size() == 4 && std::holds_alternative<std::size_t>(place[3]);
        if ((member || element) && container.is_object()) {
            try {
                if (area == "incidents") takeMember(taken_.incidents, place, container);
                else if (area == "statuses") takeMember(taken_.statuses, place, container);
                else if (area == "domains") takeMember(taken_.domains, place, container);
                else if (area == "checks") takeElement(taken_.checks, place, container);
                else if (area == "changes") takeElement(taken_.changes, place, container);
                else if (area == "readerEntries") takeElement(taken_.readerEntries, place, container);
                else if (area == "retirements") takeElement(taken_.retirements, place, container);
                else takeElement(taken_.lifecycles, place, container);
            } catch (...) {
                throw NotPiecewise{};
            }
            return false;
        }
        // "watch", its areas and the lists: a second of any would replace the first in the document.
        if (place.size() <= 2 || (listArea && place.size() == 3)) finished(place);
        return true;
    }

    // Puts what was taken into the record decoded from what the document kept, in which those places are
    // empty.
    void putInto(Saved& saved) && {
        WatchState& watch = saved.watch;
        watch.incidents = std::move(taken_.incidents);
        watch.statuses = std::move(taken_.statuses);
        watch.domains = std::move(taken_.domains);
        for (auto& [key, list] : taken_.checks) watch.checks[key] = std::move(list);
        for (auto& [key, list] : taken_.changes) watch.changes[key] = std::move(list);
        for (auto& [key, list] : taken_.readerEntries) watch.readerEntries[key] = std::move(list);
        for (auto& [key, list] : taken_.retirements) watch.retirements[key] = std::move(list);
        for (auto& [key, list] : taken_.lifecycles) watch.lifecycles[key] = std::move(list);
        saved.sources = std::move(sources_);
    }

private:
    bool takeSource(std::span<const PlaceStep> place, const json::Json& container) {
        if (place.size() == 2 && std::holds_alternative<std::string>(place[1]) && container.is_object()) {
            try {
                takeMember(sources_, place, container);
            } catch (...) {
                throw NotPiecewise{};
            }
            return false;
        }
        if (place.size() == 1) finished(place);
        return true;
    }

    void finished(std::span<const PlaceStep> place) {
        std::vector<std::string> steps;
        for (const auto& step : place) steps.emplace_back(json::keyOf(step));
        if (!finished_.insert(std::move(steps)).second) throw NotPiecewise{};
    }

    WatchState taken_;
    std::map<std::string, SourceState> sources_;
    std::set<std::vector<std::string>> finished_;
};

// Writes a map's members one at a time.
template <class T>
json::MemberWriter membersOneByOne(const std::map<std::string, T>& map) {
    return [&map](std::string& out) {
        out += '{';
        for (auto member = map.begin(); member != map.end(); ++member) {
            if (member != map.begin()) out += ',';
            json::dumpKey(out, member->first);
            out += json::dump(encodeValue(member->second));
        }
        out += '}';
    };
}

// Writes a map's lists one element at a time.
template <class T>
json::MemberWriter elementsOneByOne(const std::map<std::string, std::vector<T>>& map) {
    return [&map](std::string& out) {
        out += '{';
        for (auto member = map.begin(); member != map.end(); ++member) {
            if (member != map.begin()) out += ',';
            json::dumpKey(out, member->first);
            out += '[';
            for (std::size_t index = 0; index < member->second.size(); ++index) {
                if (index > 0) out += ',';
                out += json::dump(encodeValue(member->second[index]));
            }
            out += ']';
        }
        out += '}';
    };
}

void writeWatch(std::string& out, const WatchState& watch) {
    json::dumpObjectWith(out,
                         json::encodeFieldsExcept(watch, {"incidents", "statuses", "domains", "checks", "changes",
                                                          "readerEntries", "retirements", "lifecycles"}),
                         {{"incidents", membersOneByOne(watch.incidents)},
                          {"statuses", membersOneByOne(watch.statuses)},
                          {"domains", membersOneByOne(watch.domains)},
                          {"checks", elementsOneByOne(watch.checks)},
                          {"changes", elementsOneByOne(watch.changes)},
                          {"readerEntries", elementsOneByOne(watch.readerEntries)},
                          {"retirements", elementsOneByOne(watch.retirements)},
                          {"lifecycles", elementsOneByOne(watch.lifecycles)}});
}

}  // namespace

Result<std::string, json::EncodeError> encodeSavedText(const Saved& saved) {
    try {
        std::string text;
        json::dumpObjectWith(text, json::encodeFieldsExcept(saved, {"watch", "sources"}),
                             {{"watch", [&](std::string& out) { writeWatch(out, saved.watch); }},
                              {"sources", membersOneByOne(saved.sources)}});
        return text;
    } catch (const json::CodingFailure& failure) {
        return Failure<json::EncodeError>{json::EncodeError{failure.path, failure.message}};
    } catch (const std::exception& error) {
        return Failure<json::EncodeError>{json::EncodeError{"", error.what()}};
    }
}

Result<Saved, json::DecodeError> decodeSavedText(std::string text) {
    TakenPieces pieces;
    try {
        auto kept = json::parsePiecewise(text, [&](std::span<const PlaceStep> place, json::Json& container) {
            return pieces.take(place, container);
        });
        if (!kept) return Failure<json::DecodeError>{kept.error()};
        auto decoded = json::decode<Saved>(*kept);
        if (decoded) {
            std::string().swap(text);
            std::move(pieces).putInto(*decoded);
            return decoded;
        }
    } catch (const NotPiecewise&) {
    }
    // Something is wrong or repeated in the text: the whole document names what, as it would have alone.
    return json::decodeText<Saved>(text);
}

}  // namespace quillmere
