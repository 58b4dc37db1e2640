#include "core/model/coding/piecewise_text.hpp"

#include <iterator>
#include <utility>
#include <vector>

namespace quillmere::json {
namespace {

// A container being read: whether it is an array, how many elements it has had so far, the key of the member
// being read and whether an array member was let go.
struct OpenContainer {
    bool array = false;
    std::size_t elements = 0;
    std::string key;
    bool arrayLetGo = false;
};

// An array let go inside an object stays in it as a discarded value until the object is finished.
void eraseDiscardedMembers(Json& object) {
    for (auto member = object.begin(); member != object.end();) {
        member = member->is_discarded() ? object.erase(member) : std::next(member);
    }
}

// Follows the parser's events to know the place of the value being read, and hands each finished container
// over.
class PlaceTracker {
public:
    explicit PlaceTracker(const ContainerTaker& take) : take_(take) {}

    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: open(false); return true;
            case Json::parse_event_t::array_start: open(true); return true;
            case Json::parse_event_t::key: open_.back().key = parsed.get_ref<const std::string&>(); return true;
            case Json::parse_event_t::value: finishedInParent(); return true;
            case Json::parse_event_t::object_end:
                if (open_.back().arrayLetGo) eraseDiscardedMembers(parsed);
                return finish(parsed);
            case Json::parse_event_t::array_end: return finish(parsed);
        }
        return true;
    }

private:
    void open(bool array) {
        if (!open_.empty()) place_.push_back(stepInParent());
        open_.push_back(OpenContainer{array, 0, {}, false});
    }

    bool finish(Json& container) {
        const bool keep = take_(place_, container);
        const bool array = open_.back().array;
        open_.pop_back();
        if (!place_.empty()) place_.pop_back();
        if (!keep && array && !open_.empty() && !open_.back().array) open_.back().arrayLetGo = true;
        finishedInParent();
        return keep;
    }

    PlaceStep stepInParent() const {
        const auto& parent = open_.back();
        if (parent.array) return PlaceStep{parent.elements};
        return PlaceStep{parent.key};
    }

    void finishedInParent() {
        if (!open_.empty() && open_.back().array) ++open_.back().elements;
    }

    const ContainerTaker& take_;
    std::vector<OpenContainer> open_;
    std::vector<PlaceStep> place_;
};

}  // namespace

std::string_view keyOf(const PlaceStep& step) {
    const auto* key = std::get_if<std::string>(&step);
    return key ? std::string_view(*key) : std::string_view();
}

std::string codingPath(std::span<const PlaceStep> place) {
    std::string path;
    for (const auto& step : place) {
        if (const auto* index = std::get_if<std::size_t>(&step)) {
            path += "[" + std::to_string(*index) + "]";
        } else {
            path = joinPath(path, std::get<std::string>(step));
        }
    }
    return path;
}

Result<Json, DecodeError> parsePiecewise(std::string_view text, const ContainerTaker& take) {
    PlaceTracker tracker(take);
    try {
        return Json::parse(text, std::ref(tracker));
    } catch (const Json::exception& error) {
        return quillmere::Failure<DecodeError>{notJson(error)};
    }
}

void dumpKey(std::string& out, const std::string& key) {
    out += dump(Json(key));
    out += ':';
}

void dumpObjectWith(std::string& out, const Json& kept, const std::map<std::string, MemberWriter>& apart) {
    out += '{';
    auto keptMember = kept.items().begin();
    auto apartMember = apart.begin();
    bool first = true;
    // Both are in key order already: merge them.
    while (keptMember != kept.items().end() || apartMember != apart.end()) {
        if (!std::exchange(first, false)) out += ',';
        const bool takeKept = apartMember == apart.end() ||
                              (keptMember != kept.items().end() && keptMember.key() < apartMember->first);
        if (takeKept) {
            dumpKey(out, keptMember.key());
            out += dump(keptMember.value());
            ++keptMember;
        } else {
            dumpKey(out, apartMember->first);
            apartMember->second(out);
            ++apartMember;
        }
    }
    out += '}';
}

}  // namespace quillmere::json
