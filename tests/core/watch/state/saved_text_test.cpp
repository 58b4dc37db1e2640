/*
 * Holds decodeSavedText and encodeSavedText to what decoding and encoding a whole Saved gives.
 * They must yield the same state and the same text, succeed or fail on the same input, and report
 * an equal error for repeated keys, values of the wrong kind, pieces that do not decode and deeply
 * nested containers. When a refusal differs in which problem it names, the piecewise read names
 * the first one met in the text. Under AddressSanitizer, further tests use the sanitizer's
 * allocation hooks to bound the peak memory a load or a refusal holds, relative to the length of
 * the text.
 */
#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/state/saved_text.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer runtime entry points, declared by hand and present only in AddressSanitizer builds,
// hence the guard.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace quillmere {
namespace {

const Date noon = *civilDate(2026, 3, 2, 12);

// An unresolved incident of vendor "stripe" with one component, started and updated at noon.
Incident incident(const std::string& id, const std::string& title) {
    Incident made;
    made.id = id;
    made.vendor = "stripe";
    made.title = title;
    made.started = noon;
    made.updated = noon;
    made.components = {"API"};
    return made;
}

// An entry whose title and notes come from its id: "v1" gives "Release v1" and "<p>Notes of
// v1</p>".
ChangeEntry entry(const std::string& id) {
    ChangeEntry made;
    made.id = id;
    made.service = ServiceRef::vendor("stripe");
    made.title = "Release " + id;
    made.date = noon;
    made.html = "<p>Notes of " + id + "</p>";
    return made;
}

// A state with something in each place read piece by piece, and a list that is empty.
Saved filledSaved() {
    Saved saved;
    saved.apps = {WatchedApp{"0F8FAD5B-D9CB-469F-A165-70867728950E", "Shop", AppStack{}, {"shop.example.com"}, {}}};
    saved.watch.incidents = {{"i-1", incident("i-1", "Elevated errors")}, {"i-2", incident("i-2", "Slow webhooks")}};
    VendorStatus status;
    status.vendor = "stripe";
    status.understood = true;
    status.incidents = {incident("i-1", "Elevated errors")};
    // The "github" status is left at its default, so an empty record is read too.
    saved.watch.statuses = {{"stripe", status}, {"github", VendorStatus{}}};
    saved.watch.checks["https://a.example/health"] = {CheckResult{noon, true, 200, 120, noon, 3},
                                                      CheckResult{noon, false, std::nullopt, 90, {}, {}}};
    // The empty list read piece by piece.
    saved.watch.checks["https://c.example/health"] = {};
    saved.watch.changes["https://stripe.example/feed"] = {entry("v1"), entry("v2")};
    saved.watch.notified = {"stripe:i-1"};
    saved.watch.readerEntries["openai-deprecations"] = {ReaderEntry{"2026-01-05", "Retiring gpt-4", {"gpt-4"}, {}, true},
                                                        ReaderEntry{"2026-02-01", "Assistants API", {}, "Soon", {}}};
    saved.watch.retirements["anthropic-models"] = {RetirementRow{"claude-2", "2026-07-21", "exact", "claude-3", {}, "anthropic"}};
    // The second cycle leaves its dates empty.
    saved.watch.lifecycles["nodejs"] = {Lifecycle{"20", "2023-04-18", "2026-04-30", "2023-10-24"}, Lifecycle{"22", {}, {}, {}}};
    DomainReport domain;
    domain.host = "shop.example.com";
    domain.apex = "example.com";
    saved.watch.domains = {{"shop.example.com", domain}};
    saved.sources["https://status.stripe.example/api/v2/summary.json"] = SourceState{};
    saved.sources["https://stripe.example/feed"] = SourceState{};
    saved.mark = StateMark{"5d0c2f7e-line", 41};
    return saved;
}

// Lists nested `depth` deep around `inside`: "[[[1]]]".
std::string nestedLists(std::size_t depth, const std::string& inside = "1") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// The text with `extra` put in right after the first `after`.
std::string inserted(std::string text, const std::string& after, const std::string& extra) {
    // Splices `extra` into the encoded text. Keys are encoded in sorted order, so the spliced
    // value comes before the original it repeats and is met first.
    const auto at = text.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return text.insert(at + after.size(), extra);
}

TEST(SavedText, ReadsTheStateAWholeDecodeReads) {
    const std::string text = *json::encodeText(filledSaved());
    const auto read = decodeSavedText(text);
    ASSERT_TRUE(read.ok()) << read.error().description();
    EXPECT_EQ(read->watch, filledSaved().watch);
    EXPECT_EQ(read->apps, filledSaved().apps);
    EXPECT_EQ(read->mark, filledSaved().mark);
    // Encoding what was read gives the original text back byte for byte.
    EXPECT_EQ(*json::encodeText(*read), text);
}

TEST(SavedText, WritesTheTextAWholeEncodeWrites) {
    Saved oddText = filledSaved();
    // Keys and values that are not UTF-8 are written with replacement characters, in their sorted place.
    oddText.watch.incidents["i-\xff"] = incident("i-\xff", "Bad \xc3 byte");
    oddText.watch.checks["https://\xfe.example/"] = {CheckResult{noon, true, 200, 1, {}, {}}};
    oddText.watch.incidents["A-first"] = incident("A-first", "Sorted before the others");
    oddText.watch.lastTick = noon;
    Saved lastTickAlone;
    lastTickAlone.watch.lastTick = noon;
    // Each state must be written identically by both encoders, including the empty one and one
    // with only lastTick set.
    for (const auto& saved : {Saved{}, filledSaved(), oddText, lastTickAlone}) {
        const auto written = encodeSavedText(saved);
        ASSERT_TRUE(written.ok()) << written.error().description();
        EXPECT_EQ(*written, *json::encodeText(saved));
    }
    Saved unwritable = filledSaved();
    // An infinite maxAge cannot be written as JSON; both encoders must refuse it with an equal
    // error.
    unwritable.sources.begin()->second.maxAge = std::numeric_limits<double>::infinity();
    ASSERT_FALSE(encodeSavedText(unwritable).ok());
    EXPECT_EQ(encodeSavedText(unwritable).error(), json::encodeText(unwritable).error());
}

TEST(SavedText, RepeatedKeysAndPiecesThatDoNotDecodeGiveWhatAWholeDecodeGives) {
    const std::string base = *json::encodeText(filledSaved());
    const std::string otherIncident = *json::encodeText(incident("i-1", "Another title"));
    const std::string otherCheck = *json::encodeText(CheckResult{noon, true, 204, 5, {}, {}});
    WatchState otherWatch;
    otherWatch.incidents = {{"i-9", incident("i-9", "Only in the first watch")}};
    struct Case {
        const char* what;
        std::string text;
    };
    // Each case splices something into the encoded filled state, or replaces the text outright.
    // The two readers must then agree on success and on the state or error that results.
    const std::vector<Case> cases = {
        {"an incident id twice", inserted(base, R"("incidents":{)", R"("i-1":)" + otherIncident + ",")},
        {"a list twice, the last empty",
         inserted(base, R"("checks":{)", R"("https://c.example/health":[)" + otherCheck + "],")},
        {"a list twice, the last full", inserted(base, R"("changes":{)", R"("https://stripe.example/feed":[],)")},
        {"the watch state twice",
         inserted(base, R"("version":1,)", R"("watch":)" + *json::encodeText(otherWatch) + ",")},
        {"the incidents twice", inserted(base, R"("checks":{)", R"("x":[]},"incidents":{"i-9":)" + otherIncident +
                                                                    R"(},"checks":{)")},
        {"an incident that is not an object", inserted(base, R"("incidents":{)", R"("i-0":5,)")},
        {"a check that is not an object", inserted(base, R"("https://a.example/health":[)", "7,")},
        {"a check that does not decode",
         inserted(base, R"("https://a.example/health":[)", R"({"at":"yesterday","milliseconds":1,"ok":true},)")},
        {"a status that does not decode", inserted(base, R"("statuses":{"github":{"components":[)", "5")},
        {"a key twice inside an incident", inserted(base, R"("incidents":{"i-1":{)", R"("title":"First",)")},
        {"a source twice", inserted(base, R"("sources":{)", R"("https://stripe.example/feed":{},)")},
        {"the sources twice", inserted(base, R"("version":1,)", R"("sources":{},)")},
        {"sources as a list", inserted(base, R"("version":1,)", R"("sources":[{}],)")},
        {"a domain reading that does not decode", inserted(base, R"("domains":{)", R"("a.example":{"host":5},)")},
        {"a reader entry twice in its list", inserted(base, R"("openai-deprecations":[)", R"({"date":"x","items":[],"title":"t"},)")},
        {"text cut short", base.substr(0, base.size() / 2)},
        {"no state at all", "[]"},
        // Values of the wrong kind where the state keeps a map, a list or a record, and their repeats.
        {"the watch state as a list", inserted(base, R"("version":1,)", R"("watch":[)" + otherIncident + "],")},
        {"the last watch state a list", base.substr(0, base.size() - 1) + R"(,"watch":[{"incidents":{}}]})"},
        {"the apps as a map", inserted(base, R"("version":1,)", R"("apps":{"x":[{"a":1}]},)")},
        {"the version as a map", inserted(base, R"("version":1,)", R"("version":{"n":[1]},)")},
        {"the day counts as a list", inserted(base, R"("version":1,)", R"("bytesByDay":[{"d":1}],)")},
        {"the mark as a list", inserted(base, R"("version":1,)", R"("mark":[{"line":"x","serial":1}],)")},
        {"a mark without its serial", inserted(base, R"("version":1,)", R"("mark":{"line":"x"},)")},
        {"a mark twice", inserted(base, R"("version":1,)", R"("mark":{"line":"x","serial":2},)")},
        {"a day count as a map", inserted(base, R"("bytesByDay":{)", R"("2026-03-01":{"n":1},)")},
        {"the incidents as a list, before them", inserted(base, R"("checks":{)", R"("x":[]},"incidents":[)" +
                                                                                   otherIncident + R"(],"checks":{)")},
        {"the incidents as a list, after them", inserted(base, R"("lifecycles":{)", R"("x":[]},"incidents":[)" +
                                                                                   otherIncident + R"(],"lifecycles":{)")},
        {"the checks of an address as a map",
         inserted(base, R"("checks":{)", R"("https://b.example/health":{"a":)" + otherCheck + "},")},
        {"a check as a list", inserted(base, R"("https://a.example/health":[)", "[" + otherCheck + "],")},
        {"a check as a list after the checks",
         inserted(base, R"("https://a.example/health":[)", otherCheck + "," + otherCheck + ",[],")},
        {"a source as a list", inserted(base, R"("sources":{)", R"("https://x.example/":[{}],)")},
        {"an incident as a list, then as a record",
         inserted(base, R"("incidents":{)", R"("i-0":[1],"i-0":)" + otherIncident + ",")},
        {"an incident as a number, then as a record",
         inserted(base, R"("incidents":{)", R"("i-0":5,"i-0":)" + otherIncident + ",")},
        {"an incident as a record, then as a number",
         inserted(base, R"("incidents":{)", R"("i-0":)" + otherIncident + R"(,"i-0":5,)")},
        {"an incident that does not decode, then one that does",
         inserted(base, R"("incidents":{)", R"("i-0":{"id":5},"i-0":)" + otherIncident + ",")},
        {"a list with a check that does not decode, then a good one",
         inserted(base, R"("checks":{)", R"("https://a.example/health":[{"ok":1}],)")},
        {"the watch state with an incident that does not decode, then a good one",
         inserted(base, R"("version":1,)",
                  R"("watch":{"incidents":{"i-0":{"id":5}},"checks":{"x":[{"ok":1}]}},)")},
        {"keys that are not fields, holding anything",
         inserted(inserted(base, R"("version":1,)", R"("extra":[{"incidents":{"i":5}}],"more":{"a":[1,{}]},)"),
                  R"("checks":{)", R"("x":[]},"unknown":{"checks":[5]},"checks":{)")},
        {"a number", "5"},
        {"a list of states", "[" + base + "]"},
        // Containers nested deeper than any record, where they are refused and where they are ignored.
        {"lists nested as an app", inserted(base, R"("apps":[)", nestedLists(3'000) + ",")},
        {"lists nested in an app's field", inserted(base, R"("apps":[{)", R"("name":)" + nestedLists(3'000) + ",")},
        {"lists nested under a key of an app that is no field",
         inserted(base, R"("apps":[{)", R"("extra":)" + nestedLists(3'000) + ",")},
        {"lists nested as a check", inserted(base, R"("https://a.example/health":[)", nestedLists(3'000) + ",")},
        {"lists nested under a key of a check that is no field",
         inserted(base, R"("https://a.example/health":[{)", R"("extra":)" + nestedLists(3'000, "{}") + ",")},
        {"maps nested in an incident's field",
         inserted(base, R"("incidents":{"i-1":{)",
                  R"("components":)" + [] {
                      std::string maps;
                      for (int i = 0; i < 3'000; ++i) maps += R"({"a":)";
                      return maps + "1" + std::string(3'000, '}');
                  }() + ",")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = decodeSavedText(c.text);
        const auto whole = json::decodeText<Saved>(c.text);
        // The message shown is whichever reader's error exists.
        ASSERT_EQ(read.ok(), whole.ok()) << (whole.ok() ? read.error().description() : whole.error().description());
        if (whole.ok()) {
            // Both states must encode to the same text.
            EXPECT_EQ(*json::encodeText(*read), *json::encodeText(*whole));
        } else {
            // Errors must match in full, including message and path.
            EXPECT_EQ(read.error(), whole.error());
        }
    }
}

// The refusal comes out of the one reading pass: it names the first problem met in the text, where decoding the
// whole document, which goes through each map in key order, names another.
TEST(SavedText, ARefusalNamesTheFirstProblemMetInTheText) {
    const std::string base = *json::encodeText(filledSaved());
    struct Case {
        const char* what;
        std::string text;
        // Where the problem named lies.
        std::string path;
    };
    const std::vector<Case> cases = {
        {"two incidents, the later one first by key",
         inserted(base, R"("incidents":{)", R"("i-b":{"id":5},"i-a":{"id":5},)"), "watch.incidents.i-b"},
        {"a check, then an incident first in decoding order",
         inserted(inserted(base, R"("https://a.example/health":[)", R"({"at":"yesterday","milliseconds":1,"ok":true},)"),
                  R"("incidents":{)", R"("i-0":{"id":5},)"),
         "watch.checks.https://a.example/health[0]"},
        {"a source, then the watch state's incidents",
         inserted(inserted(base, R"("sources":{)", R"("https://x.example/":{"failures":"many"},)"), R"("incidents":{)",
                  R"("i-0":{"id":5},)"),
         "sources.https://x.example/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = decodeSavedText(c.text);
        ASSERT_FALSE(read.ok());
        // The piecewise read must point at the problem met first in the text.
        EXPECT_TRUE(read.error().path.starts_with(c.path)) << read.error().description();
        const auto whole = json::decodeText<Saved>(c.text);
        ASSERT_FALSE(whole.ok());
        // The whole decode names a different problem, showing the two orders really differ in each
        // case.
        EXPECT_FALSE(whole.error().path.starts_with(c.path))
            << "decoding the whole document names another problem first: " << whole.error().description();
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The most bytes held at once while `work` runs, from the sanitizer's count of what is allocated.
std::size_t peakBytesDuring(const std::function<void()>& work);

// A long list of page-reader entries, a long list of release cycles and many sources: the load holds the text
// and the records made from it, never the lists as JSON values as well (several times the text's size).
TEST(SavedText, ALoadHoldsMemoryInProportionToTheText) {
    // Four thousand reader entries, four thousand release cycles and four thousand sources make a
    // text large enough for the peak to reflect the decoder's holdings rather than fixed costs.
    Saved big;
    for (int i = 0; i < 4'000; ++i) {
        const std::string n = std::to_string(i);
        big.watch.readerEntries["openai-deprecations"].push_back(
            ReaderEntry{"2026-01-05", "Entry " + n, {"model-" + n}, {}, true});
        big.watch.lifecycles["nodejs"].push_back(Lifecycle{"cycle-" + n, "2023-04-18", "2026-04-30", {}});
        big.sources["https://status" + n + ".example/api/v2/summary.json"] = SourceState{};
    }
    std::string text = *encodeSavedText(big);
    const std::size_t length = text.size();
    std::optional<Saved> read;
    const std::size_t peak = peakBytesDuring([&] {
        // Moving the text in spares a copy that would itself count toward the peak.
        auto decoded = decodeSavedText(std::move(text));
        if (decoded) read = std::move(decoded).value();
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->watch.readerEntries, big.watch.readerEntries);
    EXPECT_EQ(read->sources.size(), big.sources.size());
    // The records alone take about four times the text; as JSON values as well, about nine.
    EXPECT_LT(peak, 6 * length) << "text of " << length << " bytes";
}

// A text that will be refused costs no more than one that loads: what cannot be part of a saved state is read
// past without being built, and a problem at the very end is refused in the same pass, the text never read twice
// (as JSON values, about nine times its size).
TEST(SavedText, ARefusedLoadHoldsNoMoreMemoryThanOneThatLoads) {
    Saved big;
    for (int i = 0; i < 4'000; ++i) {
        const std::string n = std::to_string(i);
        big.watch.readerEntries["openai-deprecations"].push_back(
            ReaderEntry{"2026-01-05", "Entry " + n, {"model-" + n}, {}, true});
        big.watch.lifecycles["nodejs"].push_back(Lifecycle{"cycle-" + n, "2023-04-18", "2026-04-30", {}});
        big.sources["https://status" + n + ".example/api/v2/summary.json"] = SourceState{};
    }
    const std::string text = *encodeSavedText(big);
    struct Case {
        const char* what;
        std::string text;
        // The most it may hold, in bytes per byte of text.
        double bound;
    };
    // Each bound is in bytes held per byte of text. A state wrapped in a list, or placed under a
    // key that is no field, builds almost nothing. The status that fails at the end allows the
    // records a load would build.
    const std::vector<Case> cases = {
        {"the state inside a list", "[" + text + "]", 0.1},
        {"the state under a key that is not a field", R"({"state":)" + text + "}", 0.5},
        {"the watch state as a list of states",
         R"({"apps":[],"bytesByDay":{},"sources":{},"version":1,"watch":[)" + text + "]}", 0.5},
        {"a status that does not decode at the end", inserted(text, R"("statuses":{)", R"("zz":{"vendor":5})"), 6},
        // Each level of a list built would take some hundred bytes for its two bytes of text; read past, it takes
        // about one. The state around the second holds its records, as one that loads does.
        {"lists nested as an app", R"({"apps":[)" + nestedLists(1'000'000) + R"(],"bytesByDay":{},"sources":{},"version":1,"watch":{}})", 1},
        {"lists nested in a check", inserted(text, R"("checks":{)", R"("x":[{"at":)" + nestedLists(1'000'000) + "}]"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy is made before measuring, so only the decoder's own allocations count.
        std::string refused = c.text;
        const std::size_t length = refused.size();
        bool failed = false;
        const std::size_t peak = peakBytesDuring([&] { failed = !decodeSavedText(std::move(refused)).ok(); });
        EXPECT_TRUE(failed);
        EXPECT_LT(static_cast<double>(peak), c.bound * static_cast<double>(length)) << "text of " << length << " bytes";
    }
}

// Lists nested deeper than any record under a key that is no field are ignored, as a whole decode ignores them,
// without being built.
TEST(SavedText, ListsNestedUnderAKeyThatIsNoFieldLoadWithoutBeingBuilt) {
    // A million nested lists under an unknown key of an app are skipped. The load must still give
    // the filled state and hold less than the text's own size.
    std::string text = inserted(*encodeSavedText(filledSaved()), R"("apps":[{)",
                                R"("extra":)" + nestedLists(1'000'000) + ",");
    const std::size_t length = text.size();
    std::optional<Saved> read;
    const std::size_t peak = peakBytesDuring([&] {
        auto decoded = decodeSavedText(std::move(text));
        if (decoded) read = std::move(decoded).value();
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(*json::encodeText(*read), *json::encodeText(filledSaved()));
    EXPECT_LT(static_cast<double>(peak), 1.0 * static_cast<double>(length)) << "text of " << length << " bytes";
}
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
namespace {
// Allocations count only while measuring is set; highest keeps the largest allocated total seen
// during the work.
std::atomic<bool> measuring = false;
std::atomic<std::size_t> highest = 0;

// Runs on each allocation. It reads the allocator's current total and raises highest to it with a
// compare-and-swap loop, which on failure reloads seen and stops once now is no longer above seen.
void noteAllocation(const volatile void*, std::size_t) {
    if (!measuring) return;
    const std::size_t now = __sanitizer_get_current_allocated_bytes();
    std::size_t seen = highest;
    while (now > seen && !highest.compare_exchange_weak(seen, now)) {
    }
}
// A free cannot raise the peak, so it does nothing.
void noteFree(const volatile void*) {}

std::size_t peakBytesDuring(const std::function<void()>& work) {
    // The hooks are installed once per process through the static local; a nonzero return means
    // the runtime accepted them.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
    EXPECT_TRUE(installed);
    // The current total before the work is the baseline, and highest starts from it.
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    highest = before;
    measuring = true;
    work();
    measuring = false;
    // The peak above the baseline; the min keeps the subtraction from wrapping below zero.
    return highest - std::min<std::size_t>(highest, before);
}
}  // namespace
#endif

}  // namespace quillmere
