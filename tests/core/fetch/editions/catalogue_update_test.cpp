/*
 * Tests CatalogueUpdate's check and current with a ScriptedClient that replays canned answers per
 * URL and records every request. The fixture wires one CatalogueUpdate to throwaway keys, a store
 * in a scratch folder and the two test URLs, with a PoliteFetcher over the scripted client. Each
 * check is given a catalogue in use built from editionDocument with a chosen serial. The tests pin
 * down what a check does: fetch the document, conditionally once validators are held, and fetch
 * the signature only for a changed body. It then verifies and judges the edition, and stores it
 * only if accepted. They also cover the once-a-day limit, the forced bypass, and when validators
 * are kept for the next conditional request.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/editions/catalogue_update.hpp"
#include "core/fetch/polite/politeness.hpp"
#include "core/support/scripted_client.hpp"
#include "core/model/catalogue/edition_signing.hpp"
#include "core/model/files/read_file.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {
namespace {

using json::Json;
using Politeness::after;
using test_support::answer;
using test_support::editionDocument;
using test_support::editionText;
using test_support::failure;
using test_support::ScriptedClient;
using test_support::ThrowawayKeys;

const std::string jsonURL = "https://editions.test/catalogue/catalogue.json";
const std::string signatureURL = "https://editions.test/catalogue/catalogue.sig";
const Date noon = *civilDate(2027, 9, 5, 12, 0, 0);
// Seconds, the unit after() takes.
constexpr double hour = 3600;
constexpr double day = 86'400;
// Editions are never refused with a dated Retry-After, so the fetcher's wall clock does not matter.
const PoliteFetcher::Clock wallClock = [] { return noon; };

// A catalogue in use with the given serial (none for the built-in file without one).
Catalogue inUse(std::optional<std::int64_t> serial) {
    // Serial 0 and no serial differ: the first keeps a serial field equal to 0, the second removes
    // the field.
    auto document = editionDocument(serial.value_or(0));
    if (!serial) document.erase("serial");
    return json::decode<Catalogue>(document).value();
}

class CatalogueUpdateCheck : public ::testing::Test {
protected:
    // Serves the document with an etag and its signature file (with the usual trailing line end).
    void publish(const std::string& document, const std::string& etag = "\"e1\"") {
        // The document answer carries the etag that later conditional requests are expected to
        // send back as If-None-Match.
        client->script(jsonURL, {answer(200, {{"etag", etag}}, document)});
        // The signature file ends in a line end, and the store is expected to keep it byte for
        // byte.
        client->script(signatureURL, {answer(200, {}, keys.sign(document) + "\n")});
    }

    // Goes through the fixture's shared fetcher, so its daily limit and back-off carry across
    // calls in one test; tests that need a clean slate build their own PoliteFetcher.
    std::optional<Catalogue> check(std::optional<std::int64_t> serialInUse, Date now, bool force = false) {
        return update.check(inUse(serialInUse), fetcher, now, force);
    }

    std::vector<ScriptedClient::Request> requestsTo(const std::string& url) const {
        std::vector<ScriptedClient::Request> found;
        for (const auto& request : client->requests()) {
            if (request.url == url) found.push_back(request);
        }
        return found;
    }

    const test_support::ScratchRepository scratch{"quillmere-update"};
    const ThrowawayKeys keys;
    // Declared after scratch and keys because members start in declaration order and the store
    // path and verifier come from them.
    const CatalogueUpdate update{keys.verifier(), CatalogueStore{scratch.path() / "Quillmere"}, "1.2", jsonURL,
                                 signatureURL};
    const std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
    PoliteFetcher fetcher{client, Calendar::utc(), wallClock};
};

TEST_F(CatalogueUpdateCheck, ReturnsAndStoresANewerVerifiedEdition) {
    const auto document = editionText(5);
    publish(document);

    const auto updated = check(4, noon);

    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->edition(), 5);
    // Both files are stored exactly as served.
    EXPECT_EQ(files::readWholeFile(update.store.directory / "catalogue.json"), document);
    EXPECT_EQ(files::readWholeFile(update.store.directory / "catalogue.sig"), keys.sign(document) + "\n");
    ASSERT_EQ(client->requests().size(), 2u);
    EXPECT_EQ(client->requests()[0].url, jsonURL);
    EXPECT_EQ(client->requests()[1].url, signatureURL);
    // The signature request carries no headers, so it is never conditional.
    EXPECT_TRUE(client->requests()[1].headers.empty());
}

TEST_F(CatalogueUpdateCheck, AsksAtMostOnceADayUnlessForced) {
    publish(editionText(5));
    // The first check fetches the document and signature: two requests.
    EXPECT_EQ(check(5, noon), std::nullopt);  // not newer: nothing new, validators kept
    ASSERT_EQ(client->requests().size(), 2u);

    // Only 23 hours later, so no request goes out.
    EXPECT_EQ(check(5, after(noon, 23 * hour)), std::nullopt);
    EXPECT_EQ(client->requests().size(), 2u);

    client->script(jsonURL, {answer(304)});
    // Forcing sends a request inside the day; it is conditional on the etag from the first answer.
    EXPECT_EQ(check(5, after(noon, 23 * hour), true), std::nullopt);
    ASSERT_EQ(client->requests().size(), 3u);
    EXPECT_EQ(client->requests().back().headers, (HTTPHeaders{{"If-None-Match", "\"e1\""}}));

    // 47 hours after the first check, more than a day, so the fetcher asks again, still
    // conditionally; across all four document requests the signature was fetched just once.
    EXPECT_EQ(check(5, after(noon, 23 * hour + day)), std::nullopt);
    EXPECT_EQ(client->requests().size(), 4u);
    EXPECT_TRUE(client->requests().back().headers.contains("If-None-Match"));
    EXPECT_EQ(requestsTo(signatureURL).size(), 1u);
}

TEST_F(CatalogueUpdateCheck, ForcedCheckSkipsTheBackOff) {
    // The first document answer is a 503; the signature is scripted for when the 200 finally
    // comes.
    client->script(jsonURL, {answer(503), answer(200, {}, editionText(5))});
    client->script(signatureURL, {answer(200, {}, keys.sign(editionText(5)))});
    EXPECT_EQ(check(4, noon), std::nullopt);
    ASSERT_EQ(client->requests().size(), 1u);

    // Thirty seconds on, an unforced check sends nothing.
    EXPECT_EQ(check(4, after(noon, 30)), std::nullopt);
    EXPECT_EQ(client->requests().size(), 1u);

    // Forcing goes out despite the back-off and takes the second scripted answer, edition 5.
    const auto updated = check(4, after(noon, 30), true);
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->edition(), 5);
}

TEST_F(CatalogueUpdateCheck, FetchesTheSignatureOnlyForAChangedDocument) {
    struct Case {
        const char* name;
        HTTPResult documentAnswer;
    };
    // None of these brings a body different from the one already judged: a 304, the same text
    // under a new etag, an error status or a timeout.
    const Case cases[] = {
        {"304", answer(304)},
        {"the same body again", answer(200, {{"etag", "\"e2\""}}, editionText(6))},
        {"an error status", answer(503)},
        {"no answer", failure(TransportErrorKind::timedOut)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->script(jsonURL, {answer(200, {{"etag", "\"e1\""}}, editionText(6)), c.documentAnswer});
        client->script(signatureURL, {answer(200, {}, keys.sign(editionText(6)))});
        // A fresh fetcher per case keeps one case's daily limit from blocking the next, while the
        // shared client keeps recording, hence the signature count taken before the second check.
        PoliteFetcher own{client, Calendar::utc(), wallClock};
        EXPECT_EQ(update.check(inUse(6), own, noon, false), std::nullopt);
        const auto signaturesBefore = requestsTo(signatureURL).size();

        // Edition 6 is newer than 5 in use, yet nothing is returned and no signature fetched,
        // because the body was not new.
        EXPECT_EQ(update.check(inUse(5), own, after(noon, day), false), std::nullopt);
        EXPECT_EQ(client->requests().back().url, jsonURL);
        EXPECT_EQ(requestsTo(signatureURL).size(), signaturesBefore);
    }
}

// A catalogue in use with no serial, or serial 0, makes the next day's request unconditional and
// the edition judged again in full; with serial 3 the request is conditional and the unchanged
// body gives no update.
TEST_F(CatalogueUpdateCheck, OnTheBuiltInCatalogueJudgesThePublishedEditionAgainInFull) {
    struct Case {
        std::optional<std::int64_t> serialInUse;
        bool conditional;
        bool updated;
    };
    const Case cases[] = {{std::nullopt, false, true}, {0, false, true}, {3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serialInUse ? std::to_string(*c.serialInUse) : "no serial");
        publish(editionText(5));
        PoliteFetcher own{client, Calendar::utc(), wallClock};
        EXPECT_EQ(update.check(inUse(7), own, noon, false), std::nullopt);  // seen, not newer

        const auto updated = update.check(inUse(c.serialInUse), own, after(noon, day), false);

        EXPECT_EQ(requestsTo(jsonURL).back().headers.contains("If-None-Match"), c.conditional);
        EXPECT_EQ(updated.has_value(), c.updated);
    }
}

TEST_F(CatalogueUpdateCheck, KeepsTheDocumentValidatorsOnlyForANotNewerEdition) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool keepsValidators;
    };
    // Each arrangement publishes editionDocument(5) after one edit, signed as served.
    const auto published = [this](std::function<void(Json&)> edit) {
        return [this, edit] {
            auto document = editionDocument(5);
            edit(document);
            publish(document.dump());
        };
    };
    // Only the not-newer case keeps validators; every refusal makes the next day's request
    // unconditional, so the edition is judged again.
    const Case cases[] = {
        {"not newer", published([](Json& d) { d["serial"] = 4; }), true},
        {"signed by another key",
         [this] {
             publish(editionText(5));
             // Replaces the signature with one from a different throwaway key, so verification
             // fails.
             client->script(signatureURL, {answer(200, {}, ThrowawayKeys().sign(editionText(5)))});
         },
         false},
        {"signature missing",
         [this] {
             publish(editionText(5));
             client->script(signatureURL, {answer(404)});
         },
         false},
        {"for a newer app", published([](Json& d) { d["minApp"] = "9"; }), false},
        {"other schema", published([](Json& d) { d["schema"] = 2; }), false},
        {"model pattern that does not compile", published([](Json& d) { d["modelPattern"] = "(["; }), false},
        {"status kind no reader handles", published([](Json& d) { d["vendors"][0]["status"]["kind"] = "statuspage-v3"; }),
         false},
        {"page reader this program lacks",
         published([](Json& d) {
             d["readers"].push_back({{"id", "paykit-news"}, {"url", "https://paykit.test/news"}, {"poll", 3600},
                                     {"gives", "entries"}});
         }),
         false},
        {"store cannot be written",
         [this] {
             publish(editionText(5));
             // A plain file named where the store's folder should be makes storing fail.
             scratch.write("Quillmere", "a file where the store's folder should be");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        PoliteFetcher own{client, Calendar::utc(), wallClock};

        // The first check sees edition 5, or 4 in the not-newer case, and returns nothing because
        // it is refused or not newer; the second, a day later, shows whether the document
        // validators were kept.
        EXPECT_EQ(update.check(inUse(4), own, noon, false), std::nullopt);
        EXPECT_EQ(update.check(inUse(4), own, after(noon, day), false), std::nullopt);

        EXPECT_EQ(requestsTo(jsonURL).back().headers.contains("If-None-Match"), c.keepsValidators);
        // Clears the store, including any blocking file, so each case starts without stored files.
        std::filesystem::remove_all(update.store.directory);
    }
}

TEST_F(CatalogueUpdateCheck, RefusesAndDoesNotStoreAnEditionNamingAReaderThisProgramLacks) {
    auto document = editionDocument(5);
    document["vendors"][0]["status"]["kind"] = "statuspage-v3";
    publish(document.dump(2));

    EXPECT_EQ(check(4, noon), std::nullopt);
    // Refused before storing, so no document reaches the store.
    EXPECT_FALSE(std::filesystem::exists(update.store.directory / "catalogue.json"));
}

// current uses the stored edition only when it is newer than the built-in one, allowed for app
// version 1.2, intact, verified by its signature and readable by this program; otherwise the
// built-in catalogue.
TEST(CatalogueUpdate, StartsFromTheStoredEditionOnlyWhileItVerifies) {
    const auto builtIn = Catalogue::bundled().edition();
    struct Case {
        const char* name;
        std::optional<std::int64_t> storedSerial;
        const char* appVersion;
        bool damaged;
        bool stored;
        const char* statusKind = "statuspage";
    };
    const Case cases[] = {
        {"newer stored edition", builtIn + 1, "1.2", false, true},
        {"nothing stored", std::nullopt, "1.2", false, false},
        {"stored edition as old as the built-in one", builtIn, "1.2", false, false},
        {"stored edition for a newer app", builtIn + 1, "1.1", false, false},
        {"stored document damaged", builtIn + 1, "1.2", true, false},
        {"stored edition with a status kind no reader handles", builtIn + 1, "1.2", false, false, "statuspage-v3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::ScratchRepository scratch("quillmere-current");
        const ThrowawayKeys keys;
        if (c.storedSerial) {
            auto edition = editionDocument(*c.storedSerial);
            edition["vendors"][0]["status"]["kind"] = c.statusKind;
            const auto document = edition.dump(2);
            // The damaged case drops the first character, so the stored text no longer matches the
            // signature made over the full document.
            scratch.write("catalogue.json", c.damaged ? document.substr(1) : document);
            scratch.write("catalogue.sig", keys.sign(document));
        }
        // No URLs are given, so the defaults checked by the last test apply.
        const CatalogueUpdate update{keys.verifier(), CatalogueStore{scratch.path()}, c.appVersion};

        const auto current = update.current();

        if (c.stored) {
            EXPECT_EQ(current, json::decodeText<Catalogue>(editionText(builtIn + 1)).value());
        } else {
            EXPECT_EQ(current, Catalogue::bundled());
        }
    }
}

TEST(CatalogueUpdate, PublishesEditionsOnTheProductSite) {
    const CatalogueUpdate update{CatalogueVerifier(), CatalogueStore{"/tmp"}, "1.0"};
    EXPECT_EQ(update.jsonURL, "https://quillmere.app/catalogue/catalogue.json");
    EXPECT_EQ(update.signatureURL, "https://quillmere.app/catalogue/catalogue.sig");
    // One day in seconds between unforced checks.
    EXPECT_EQ(CatalogueUpdate::checkEvery, 86'400);
}

}  // namespace
}  // namespace quillmere
