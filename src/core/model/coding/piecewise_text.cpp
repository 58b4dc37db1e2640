#include "core/model/coding/piecewise_text.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace quillmere::json {
namespace {

// A container being read: its value so far, whether it is an array, how many elements it has had so far (kept or
// let go) and the key of the member being read.
struct OpenContainer {
    Json value;
    bool array = false;
    std::size_t elements = 0;
    std::string key;
};

// Builds the document from the parser's events, knowing the place of the value being read, and hands each finished
// container over. A container let go is never put into its parent, and one that is kept is moved in once, so the
// work and the memory follow the text: no finished container is walked again.
class PiecewiseBuilder final : public nlohmann::json_sax<Json> {
public:
    PiecewiseBuilder(const ContainerTaker& take, const ContainerOpener& opener) : take_(take), opener_(opener) {}

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return put(Json(value)); }
    bool string(string_t& value) override { return skipping_ > 0 || put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return skipping_ > 0 || put(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) override { return open(false); }
    bool start_array(std::size_t /*elements*/) override { return open(true); }
    bool key(string_t& name) override {
        if (skipping_ == 0) open_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return finish(); }
    bool end_array() override { return finish(); }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) override {
        error_ = notJson(error);
        return false;
    }

    Json& document() { return document_; }
    const std::optional<DecodeError>& error() const { return error_; }

private:
    bool open(bool array) {
        // Inside a container read without being built, only the depth is followed.
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        if (!open_.empty()) place_.push_back(stepInParent());
        if (opener_ && !opener_(place_, array)) skipping_ = 1;
        open_.push_back(OpenContainer{array ? Json::array() : Json::object(), array, 0, {}});
        return true;
    }

    bool finish() {
        if (skipping_ > 1) {
            --skipping_;
            return true;
        }
        skipping_ = 0;
        OpenContainer finished = std::move(open_.back());
        open_.pop_back();
        const bool keep = take_(place_, finished.value);
        if (!place_.empty()) place_.pop_back();
        if (keep) return put(std::move(finished.value));
        // Let go: left out of its parent, though an array counts the element all the same; a member takes the
        // value it replaces out with it.
        if (!open_.empty()) {
            auto& parent = open_.back();
            if (parent.array) {
                ++parent.elements;
            } else {
                parent.value.get_ref<Json::object_t&>().erase(parent.key);
            }
        }
        return true;
    }

    // Puts a finished value into the container being read, or makes it the document.
    bool put(Json&& value) {
        if (skipping_ > 0) return true;
        if (open_.empty()) {
            document_ = std::move(value);
            return true;
        }
        auto& parent = open_.back();
        if (parent.array) {
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
            ++parent.elements;
        } else {
            // A repeated key keeps its last value, as the document does.
            parent.value.get_ref<Json::object_t&>()[parent.key] = std::move(value);
        }
        return true;
    }

    PlaceStep stepInParent() const {
        const auto& parent = open_.back();
        if (parent.array) return PlaceStep{parent.elements};
        return PlaceStep{parent.key};
    }

    const ContainerTaker& take_;
    const ContainerOpener& opener_;
    // The depth inside the container being read without being built; 0 when none is.
    std::size_t skipping_ = 0;
    std::vector<OpenContainer> open_;
    std::vector<PlaceStep> place_;
    Json document_;
    std::optional<DecodeError> error_;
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

Result<Json, DecodeError> parsePiecewise(std::string_view text, const ContainerTaker& take,
                                         const ContainerOpener& open) {
    PiecewiseBuilder builder(take, open);
    const bool read = Json::sax_parse(text, &builder);
    if (builder.error()) return quillmere::Failure<DecodeError>{*builder.error()};
    // The parser stops early only where it reports an error.
    if (!read) return quillmere::Failure<DecodeError>{DecodeError{"", "The given data was not valid JSON."}};
    return std::move(builder.document());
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
