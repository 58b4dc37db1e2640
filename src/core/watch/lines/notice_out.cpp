/*
 * Turns a Notice into its outside forms. statuspage and statuspageUpdate check the ids and key,
 * then share request() to build the JSON request. postedID reads the created incident's id from
 * the answer, and the caller passes it to statuspageUpdate for later changes. banner writes the
 * standalone status document.
 */
#include "core/watch/lines/notice_out.hpp"

#include <utility>

#include "core/fetch/http/path_segment.hpp"
#include "core/model/coding/json.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::NoticeOut {
namespace {

// Control characters (general category Cc: U+0000 to U+001F and U+007F to U+009F), the ones that could end a
// header line or a request line.
bool hasControlCharacter(std::string_view text) {
    // nextCodePoint advances `at` itself, so the loop has no increment; tabs and newlines count as
    // control characters too, so a key "abc\n" is refused.
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = text::nextCodePoint(text, at);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    }
    return false;
}

// Whether an id can stand in the path as exactly one segment naming it.
bool isUsableID(std::string_view id) { return !id.empty() && id != "." && id != ".." && !hasControlCharacter(id); }

// Only the page is percent-encoded; apiBase is joined as given, so a base ending in "/" would give
// "//v1".
std::string incidentsAddress(std::string_view apiBase, std::string_view page) {
    return std::string(apiBase) + "/v1/pages/" + percentEncodedSegment(page) + "/incidents";
}

// The key goes after "OAuth " untouched, which is why both callers refuse a key with control
// characters before calling this.
HTTPRequest request(std::string method, std::string url, std::string_view key, const json::Json& incident) {
    json::Json body = json::Json::object();
    body["incident"] = incident;
    return HTTPRequest{std::move(method),
                       std::move(url),
                       {{"Authorization", "OAuth " + std::string(key)}, {"Content-Type", "application/json"}},
                       json::dumpEscapingSlashes(body),
                       std::chrono::seconds{60}};
}

}  // namespace

std::string_view describe(Refused refused) {
    switch (refused) {
        case Refused::pageID:
            return "The status page ID can't be used in a request.";
        case Refused::incidentID:
            return "The posted incident's ID can't be used in a request.";
        case Refused::key:
            return "The API key holds characters a request can't carry.";
    }
    // Reached only for a value outside the three enumerators, which gets an empty sentence.
    return {};
}

Built statuspage(const Notice& notice, std::string_view page, std::string_view key, bool resolved,
                 std::string_view apiBase) {
    // The checks run page first, then key, so a request with both wrong reports the page.
    if (!isUsableID(page)) return Failure{Refused::pageID};
    if (hasControlCharacter(key)) return Failure{Refused::key};
    json::Json incident = json::Json::object();
    incident["name"] = notice.title;
    incident["status"] = resolved ? "resolved" : "investigating";
    incident["body"] = notice.message;
    return request("POST", incidentsAddress(apiBase, page), key, incident);
}

Built statuspageUpdate(const Notice& notice, std::string_view page, std::string_view key, std::string_view incident,
                       bool resolved, std::string_view apiBase) {
    if (!isUsableID(page)) return Failure{Refused::pageID};
    // The incident id is checked between the page and the key, then encoded as its own segment
    // after "/incidents/".
    if (!isUsableID(incident)) return Failure{Refused::incidentID};
    if (hasControlCharacter(key)) return Failure{Refused::key};
    json::Json update = json::Json::object();
    update["status"] = resolved ? "resolved" : "identified";
    update["body"] = notice.message;
    return request("PATCH", incidentsAddress(apiBase, page) + "/" + percentEncodedSegment(incident), key, update);
}

namespace {

// Follows the parser's events for the "id" member of the answer's top-level object (the last one, as a whole read
// keeps it), so that an answer cut short after its id still names it.
class PostedIDReader final : public nlohmann::json_sax<json::Json> {
public:
    // `length` is the body's size, used to tell a body that simply ends early from one malformed
    // within its bytes.
    explicit PostedIDReader(std::size_t length) : length_(length) {}

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool string(string_t& value) override {
        // The flag is consumed by whatever value comes next; a string there replaces any earlier
        // id, so {"id":"a","id":"b"} gives "b".
        if (idNext()) id_ = std::move(value);
        return true;
    }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool key(string_t& name) override {
        // Only a key directly in the top-level object (depth 1) arms the flag; {"x":{"id":"b"}}
        // leaves it off.
        idKey_ = depth_ == 1 && name == "id";
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        // The parser ran past the last byte: the text stops in the middle, as a cut answer does.
        cut_ = position > length_;
        failed_ = true;
        return false;
    }

    std::optional<std::string> id() const {
        // A top-level array or scalar gives nothing, as does an error inside the body; an error
        // past its end still returns the id read so far.
        if (!topObject_ || (failed_ && !cut_)) return std::nullopt;
        return id_;
    }

private:
    bool idNext() { return std::exchange(idKey_, false); }
    bool scalar() {
        // A non-string id cancels one read before, so {"id":"a","id":5} gives nothing.
        if (idNext()) id_.reset();
        return true;
    }
    bool open(bool object) {
        if (idNext()) id_.reset();
        if (depth_ == 0) topObject_ = object;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    std::size_t length_;
    int depth_ = 0;
    bool topObject_ = false;
    bool idKey_ = false;
    bool failed_ = false;
    bool cut_ = false;
    std::optional<std::string> id_;
};

}  // namespace

std::optional<std::string> postedID(std::string_view body) {
    PostedIDReader reader(body.size());
    // The parse's own result is ignored; the reader's state alone decides.
    json::Json::sax_parse(body, &reader);
    return reader.id();
}

std::string banner(const Notice& notice, std::string_view app, bool resolved, Date at) {
    json::Json document = json::Json::object();
    document["app"] = std::string(app);
    document["message"] = notice.message;
    document["state"] = resolved ? "resolved" : "active";
    document["title"] = notice.title;
    document["updated"] = iso8601(at);
    return json::dumpEscapingSlashes(document, 2);
}

}  // namespace quillmere::NoticeOut
