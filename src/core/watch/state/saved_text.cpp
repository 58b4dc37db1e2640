#include "core/watch/state/saved_text.hpp"

#include <cstddef>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/model/coding/piecewise_text.hpp"

namespace quillmere {
namespace {

using json::Json;
using json::PlaceStep;

// Stops the read at its first step: a document that is not an object can never be a saved state.
struct NotAnObject {};

// The watch state's maps whose members are read one by one, and its maps of lists whose elements are.
bool isMemberArea(std::string_view area) { return area == "incidents" || area == "statuses" || area == "domains"; }
bool isListArea(std::string_view area) {
    return area == "checks" || area == "changes" || area == "readerEntries" || area == "retirements" ||
           area == "lifecycles";
}

// Whether `key` is one of the record's fields; decoding ignores any other key.
template <class Record>
bool isFieldOf(std::string_view key) {
    return std::apply([&](const auto&... field) { return ((field.key == key) || ...); }, Record::fields);
}

// Decodes `value` at `path` into `out`; the failure, as json::decode words it, when it does not decode.
template <class T>
std::optional<json::DecodeError> decodeAt(const Json& value, const std::string& path, T& out) {
    try {
        decodeValue(json::Node(value, path), out);
        return std::nullopt;
    } catch (const json::CodingFailure& failure) {
        return json::DecodeError{failure.path, failure.message};
    } catch (const std::exception& error) {
        return json::DecodeError{"", error.what()};
    }
}

// What was read of one map whose members are decoded one by one (an area of the watch state, or the sources),
// in its latest occurrence in the text: the members that decoded, and apart the keys of those that did not, with
// the number of the problem each met. A member met again replaces what was read of it before, as in the document.
template <class T>
struct Members {
    std::map<std::string, T> values;
    std::map<std::string, std::size_t> problems;

    void put(const std::string& key, T value) {
        problems.erase(key);
        values.insert_or_assign(key, std::move(value));
    }
    void refuse(const std::string& key, std::size_t problem) {
        values.erase(key);
        problems.insert_or_assign(key, problem);
    }
};

// One of the watch state's maps of lists, and the elements read so far of the list being read.
template <class T>
struct Lists {
    Members<std::vector<T>> lists;
    std::vector<T> reading;
};

// The list being read: how many of its elements were objects, the index of the first that was not, and the first
// element that did not decode.
struct ListReading {
    std::size_t objects = 0;
    std::optional<std::size_t> firstOther;
    std::optional<std::pair<std::size_t, json::DecodeError>> firstBad;
};

// No place of a saved state lies this deep: its records nest about ten levels at most. A container deeper than
// this can only stand where decoding fails (inside a value that is no container) or is ignored (under a key that is
// no field), and both happen the same whether it holds anything: it is read without being built, so a text of
// nested lists costs what a state that loads costs, however deep it goes.
constexpr std::size_t deepestPlace = 64;

// The kind of container each place of the saved state holds; one of the other kind can only fail to decode, and
// so can an empty one of that kind, which is all that is built of it.
bool worthBuilding(std::span<const PlaceStep> place, bool array) {
    const auto top = json::keyOf(place[0]);
    if (place.size() == 1) {
        if (top == "apps") return array;
        // "version" holds a number, and any key that is not a field is ignored.
        return !array && (top == "watch" || top == "sources" || top == "bytesByDay" || top == "mark");
    }
    if (top == "bytesByDay") return false;
    if (top == "sources") return place.size() > 2 || !array;
    if (top != "watch") return true;
    const auto area = json::keyOf(place[1]);
    const bool members = isMemberArea(area);
    const bool lists = isListArea(area);
    if (place.size() == 2) return (members || lists) ? !array : isFieldOf<WatchState>(area);
    if (place.size() == 3 && (members || lists)) return members ? !array : array;
    if (place.size() == 4 && lists) return !array;
    return true;
}

// Takes the incidents, statuses, domain readings, sources' records and the elements of the watch state's lists
// out of the document as they are read, decoding each at once, and notes every problem met on the way. The
// places that hold them are left empty in the document, which decides the rest.
class TakenPieces {
public:
    // A container begins at `place`: a new occurrence of a map or list read piece by piece starts afresh.
    bool open(std::span<const PlaceStep> place, bool array) {
        if (place.size() > deepestPlace) return false;
        // Deeper than a list's elements lie only the insides of records and apps, built as they stand.
        if (place.size() > 4) return true;
        if (place.empty()) {
            if (array) throw NotAnObject{};
            return true;
        }
        const auto top = json::keyOf(place[0]);
        if (place.size() == 1 && top == "watch") startWatch();
        if (place.size() == 1 && top == "sources") sources_ = {};
        if (top == "watch" && place.size() >= 2) {
            const auto area = json::keyOf(place[1]);
            if (place.size() == 2) withArea(area, [](auto& read) { read = {}; });
            if (place.size() == 3 && isListArea(area)) {
                withListArea(area, [](auto& read) { read.reading.clear(); });
                list_ = {};
            }
        }
        return worthBuilding(place, array);
    }

    // A container was read whole at `place`; whether the document keeps it.
    bool take(std::span<const PlaceStep> place, const Json& container) {
        if (place.empty() || place.size() > 4) return true;
        const auto top = json::keyOf(place[0]);
        if (place.size() == 1) return isFieldOf<Saved>(top);
        if (top == "sources") {
            if (place.size() != 2 || !container.is_object()) return true;
            takeMember(sources_, place, container);
            return false;
        }
        if (top != "watch") return true;
        const auto area = json::keyOf(place[1]);
        if (place.size() == 2) return isFieldOf<WatchState>(area);
        if (place.size() == 3 && container.is_object() && isMemberArea(area)) {
            withMemberArea(area, [&](auto& read) { takeMember(read, place, container); });
            return false;
        }
        if (place.size() == 3 && container.is_array() && isListArea(area)) {
            withListArea(area, [&](auto& read) { finishList(read, place, container); });
            return false;
        }
        if (place.size() == 4 && container.is_object() && isListArea(area)) {
            withListArea(area, [&](auto& read) { takeElement(read, place, container); });
            return false;
        }
        return true;
    }

    // The first problem met in what the document kept, in the order they were met.
    std::optional<json::DecodeError> firstProblem() const {
        std::optional<std::size_t> first;
        const auto among = [&](const auto& problems) {
            for (const auto& [key, number] : problems) {
                if (!first || number < *first) first = number;
            }
        };
        among(sources_.problems);
        among(incidents_.problems);
        among(statuses_.problems);
        among(domains_.problems);
        among(checks_.lists.problems);
        among(changes_.lists.problems);
        among(readerEntries_.lists.problems);
        among(retirements_.lists.problems);
        among(lifecycles_.lists.problems);
        if (!first) return std::nullopt;
        return problems_[*first];
    }

    // Puts what was taken into the record decoded from what the document kept, in which those places are
    // empty.
    void putInto(Saved& saved) && {
        WatchState& watch = saved.watch;
        watch.incidents = std::move(incidents_.values);
        watch.statuses = std::move(statuses_.values);
        watch.domains = std::move(domains_.values);
        watch.checks = std::move(checks_.lists.values);
        watch.changes = std::move(changes_.lists.values);
        watch.readerEntries = std::move(readerEntries_.lists.values);
        watch.retirements = std::move(retirements_.lists.values);
        watch.lifecycles = std::move(lifecycles_.lists.values);
        saved.sources = std::move(sources_.values);
    }

private:
    void startWatch() {
        incidents_ = {};
        statuses_ = {};
        domains_ = {};
        checks_ = {};
        changes_ = {};
        readerEntries_ = {};
        retirements_ = {};
        lifecycles_ = {};
    }

    // Calls `act` with what is read of the watch state's area `area`, when it is one read piece by piece.
    template <class Act>
    void withArea(std::string_view area, Act&& act) {
        withMemberArea(area, act);
        withListArea(area, act);
    }
    template <class Act>
    void withMemberArea(std::string_view area, Act&& act) {
        if (area == "incidents") act(incidents_);
        else if (area == "statuses") act(statuses_);
        else if (area == "domains") act(domains_);
    }
    template <class Act>
    void withListArea(std::string_view area, Act&& act) {
        if (area == "checks") act(checks_);
        else if (area == "changes") act(changes_);
        else if (area == "readerEntries") act(readerEntries_);
        else if (area == "retirements") act(retirements_);
        else if (area == "lifecycles") act(lifecycles_);
    }

    std::size_t note(json::DecodeError problem) {
        problems_.push_back(std::move(problem));
        return problems_.size() - 1;
    }

    template <class T>
    void takeMember(Members<T>& read, std::span<const PlaceStep> place, const Json& container) {
        const std::string key(json::keyOf(place.back()));
        T decoded{};
        if (auto problem = decodeAt(container, json::codingPath(place), decoded)) {
            read.refuse(key, note(std::move(*problem)));
        } else {
            read.put(key, std::move(decoded));
        }
    }

    template <class T>
    void takeElement(Lists<T>& read, std::span<const PlaceStep> place, const Json& container) {
        const std::size_t index = std::get<std::size_t>(place[3]);
        // Every element before this one that was not an object is still in the list; the first of them fails.
        if (index != list_.objects && !list_.firstOther) list_.firstOther = list_.objects;
        ++list_.objects;
        if (list_.firstOther || list_.firstBad) return;
        T decoded{};
        if (auto problem = decodeAt(container, json::codingPath(place), decoded)) {
            list_.firstBad.emplace(index, std::move(*problem));
        } else {
            read.reading.push_back(std::move(decoded));
        }
    }

    // The list at `place` ended; `container` holds its elements that were not objects.
    template <class T>
    void finishList(Lists<T>& read, std::span<const PlaceStep> place, const Json& container) {
        const std::string key(json::keyOf(place.back()));
        auto problem = std::move(list_.firstBad);
        if (!container.empty()) {
            const std::size_t index = list_.firstOther.value_or(list_.objects);
            if (!problem || index < problem->first) {
                // Each element is a record, which decodes from an object alone, in these words.
                problem.emplace(index, json::DecodeError{json::codingPath(place) + "[" + std::to_string(index) + "]",
                                                         "Expected to decode Dictionary but found " +
                                                             json::kindName(container.front()) + " instead."});
            }
        }
        if (problem) {
            read.lists.refuse(key, note(std::move(problem->second)));
        } else {
            read.lists.put(key, std::move(read.reading));
        }
        read.reading = {};
        list_ = {};
    }

    Members<Incident> incidents_;
    Members<VendorStatus> statuses_;
    Members<DomainReport> domains_;
    Lists<CheckResult> checks_;
    Lists<ChangeEntry> changes_;
    Lists<ReaderEntry> readerEntries_;
    Lists<RetirementRow> retirements_;
    Lists<Lifecycle> lifecycles_;
    Members<SourceState> sources_;
    ListReading list_;
    // Every problem met, in the order met; those of values replaced since are no longer referred to.
    std::vector<json::DecodeError> problems_;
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
    std::optional<Result<Json, json::DecodeError>> kept;
    try {
        kept = json::parsePiecewise(
            text, [&](std::span<const PlaceStep> place, Json& container) { return pieces.take(place, container); },
            [&](std::span<const PlaceStep> place, bool array) { return pieces.open(place, array); });
    } catch (const NotAnObject&) {
        return Failure<json::DecodeError>{json::decode<Saved>(Json::array()).error()};
    }
    if (!*kept) return Failure<json::DecodeError>{kept->error()};
    std::string().swap(text);
    if (auto problem = pieces.firstProblem()) return Failure<json::DecodeError>{std::move(*problem)};
    auto decoded = json::decode<Saved>(**kept);
    if (decoded) std::move(pieces).putInto(*decoded);
    return decoded;
}

}  // namespace quillmere
