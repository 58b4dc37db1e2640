/*
 * Drives PoliteFetcher through a ScriptedClient that plays back canned HTTP answers or transport
 * failures per address. The tests check the per-source SourceState the fetcher keeps (validators,
 * body hash, back-off, max-age), the wire bytes it totals per local day, and the outcomes it
 * reports. Each test scripts the client, builds a fetcher with makeFetcher, calls fetch, readOnce
 * or fetchAll with an explicit pass time, then reads the record back through states(). The pass
 * time and the wall-clock lambda are separate, which lets tests show that dated Retry-After values
 * are measured on the wall clock. Later tests cover the request limit in fetchAll and reentering
 * the fetcher from inside a request.
 */
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/http/offline_client.hpp"
#include "core/fetch/polite/polite_fetcher.hpp"
#include "core/fetch/polite/politeness.hpp"
#include "core/model/text/stable_hash.hpp"
#include "core/support/scripted_client.hpp"

namespace quillmere {
namespace {

using Politeness::after;
using test_support::answer;
using test_support::failure;
using test_support::ScriptedClient;

const Date noon = *civilDate(2024, 3, 5, 12, 0, 0);
const std::string address = "https://status.example.com/api/v2/summary.json";

// stableHash yields an unsigned value while SourceState keeps bodyHash signed, so the expected
// value is cast the same way.
std::int64_t hashOf(const std::string& text) { return static_cast<std::int64_t>(stableHash(text)); }

// Shorthands for the three FetchOutcome alternatives that fetch returns.
FetchOutcome changed(std::string text) { return {FetchOutcome::Changed{std::move(text)}}; }
FetchOutcome failed(std::string message) { return {FetchOutcome::Failed{std::move(message)}}; }
const FetchOutcome unchanged{FetchOutcome::Unchanged{}};

class PoliteFetching : public ::testing::Test {
protected:
    // A fetcher over the scripted client counting bytes on the days of `calendar`, whose wall clock reads
    // `clockTime`.
    std::unique_ptr<PoliteFetcher> makeFetcher(SourceStates states = {}, BytesByDay bytes = {}) {
        // The clock lambda captures this, so a test can move clockTime after building the fetcher
        // and the fetcher sees the new value; tests that replace client do so before calling
        // makeFetcher, which hands over the pointer held at that moment.
        return std::make_unique<PoliteFetcher>(client, calendar, [this] { return clockTime; }, std::move(states),
                                               std::move(bytes));
    }
    // at() throws when the fetcher holds no record for address, so a missing record fails the
    // test.
    SourceState record(const PoliteFetcher& from) const { return from.states().at(address); }

    std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
    Date clockTime = noon;
    Calendar calendar = Calendar::utc();
};

TEST_F(PoliteFetching, ReportsABodyAsChangedOnlyWhenItsHashDiffers) {
    client->script(address, {answer(200, {{"etag", "\"a\""}}, "hello"), answer(200, {{"etag", "\"b\""}}, "hello"),
                             answer(200, {{"etag", "\"c\""}}, "world")});
    const auto fetcher = makeFetcher();

    EXPECT_EQ(fetcher->fetch(address, noon), changed("hello"));
    // lastChanged takes the pass time of each Changed outcome.
    EXPECT_EQ(record(*fetcher).bodyHash, hashOf("hello"));
    EXPECT_EQ(record(*fetcher).lastChanged, noon);

    // The second answer has a new ETag but the same body, so the outcome is Unchanged: change is
    // judged by the body hash alone, while etag and lastSuccess still move forward and lastChanged
    // stays at noon.
    EXPECT_EQ(fetcher->fetch(address, after(noon, 60)), unchanged);
    EXPECT_EQ(record(*fetcher).etag, "\"b\"");
    EXPECT_EQ(record(*fetcher).lastChanged, noon);
    EXPECT_EQ(record(*fetcher).lastSuccess, after(noon, 60));

    EXPECT_EQ(fetcher->fetch(address, after(noon, 120)), changed("world"));
    EXPECT_EQ(record(*fetcher).lastChanged, after(noon, 120));
}

TEST_F(PoliteFetching, SendsStoredValidatorsAndTakes304AsUnchanged) {
    const HTTPHeaders validators{{"etag", "W/\"42\""}, {"last-modified", "Tue, 05 Mar 2024 11:00:00 GMT"}};
    // The fourth argument is the wire byte count the client reports for that answer.
    client->script(address, {answer(200, validators, "body", 900), answer(304, {}, "", 120)});
    const auto fetcher = makeFetcher();

    EXPECT_EQ(fetcher->fetch(address, noon), changed("body"));
    EXPECT_EQ(fetcher->fetch(address, after(noon, 60)), unchanged);

    const auto requests = client->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The first request carries no validators because nothing is stored yet; the second sends both
    // stored values back under their conditional header names.
    EXPECT_EQ(requests[0].headers, HTTPHeaders{});
    EXPECT_EQ(requests[1].headers, (HTTPHeaders{{"If-None-Match", "W/\"42\""},
                                                {"If-Modified-Since", "Tue, 05 Mar 2024 11:00:00 GMT"}}));
    const auto state = record(*fetcher);
    EXPECT_EQ(state.lastSuccess, after(noon, 60));
    // A 304 moves both lastSuccess and lastAttempt to its pass time, and the stored validators and
    // body hash stay as the 200 left them.
    EXPECT_EQ(state.lastAttempt, after(noon, 60));
    EXPECT_EQ(state.etag, "W/\"42\"");
    EXPECT_EQ(state.lastModified, "Tue, 05 Mar 2024 11:00:00 GMT");
    EXPECT_EQ(state.bodyHash, hashOf("body"));
    // lastWireBytes stays at the 200's 900 even after the 120-byte 304, while the day total counts
    // both: 900 + 120 = 1020.
    EXPECT_EQ(state.lastWireBytes, 900);
    EXPECT_EQ(fetcher->bytes(noon), 1020);
    EXPECT_EQ(fetcher->requests(), 2);
}

TEST_F(PoliteFetching, AnswerWithoutValidatorsClearsThemAndHoldsThePollToTenMinutes) {
    client->script(address, {answer(200, {{"etag", "\"a\""}}, "one"), answer(200, {}, "two")});
    const auto fetcher = makeFetcher();

    EXPECT_EQ(fetcher->interval(address, 60), 60);  // a first fetch is never held back
    fetcher->fetch(address, noon);
    // A 200 that carries an ETag does not hold the poll back.
    EXPECT_EQ(fetcher->interval(address, 60), 60);
    fetcher->fetch(address, after(noon, 60));
    EXPECT_FALSE(record(*fetcher).hasValidators());
    // The second 200 carried no ETag or Last-Modified, so the stored validators are cleared and
    // the poll is held to 600 s although 60 was asked for.
    EXPECT_EQ(fetcher->interval(address, 60), 600);
    // Counted from the last fetch at noon + 60, the source is due at 599 s but not at 598.
    EXPECT_FALSE(fetcher->isDue(address, 60, after(noon, 60 + 598)));
    EXPECT_TRUE(fetcher->isDue(address, 60, after(noon, 60 + 599)));
}

TEST_F(PoliteFetching, TakesMaxAgeFromEveryAnswerButNotFromFailures) {
    client->script(address, {answer(200, {{"etag", "\"a\""}, {"cache-control", "public, max-age=3600"}}, "x"),
                             answer(200, {{"etag", "\"a\""}, {"cache-control", "max-age=999999"}}, "x"),
                             answer(503, {{"cache-control", "max-age=120"}}),
                             failure(TransportErrorKind::timedOut),
                             answer(304, {{"cache-control", "Max-Age=3600"}})});
    const auto fetcher = makeFetcher();

    fetcher->fetch(address, noon);
    // max-age 3600 is longer than the 60 s asked for, so it becomes the interval.
    EXPECT_EQ(fetcher->interval(address, 60), 3600);
    fetcher->fetch(address, noon);
    EXPECT_EQ(record(*fetcher).maxAge, 999999);
    // The stored maxAge keeps the raw 999999, but the interval it yields is capped at 86400, one
    // day.
    EXPECT_EQ(fetcher->interval(address, 60), 86400);
    fetcher->fetch(address, noon);
    // An error answer's Cache-Control still counts: the 503 sets maxAge to 120.
    EXPECT_EQ(record(*fetcher).maxAge, 120);
    fetcher->fetch(address, noon);
    // A timeout brings no headers, so maxAge stays at 120.
    EXPECT_EQ(record(*fetcher).maxAge, 120);
    fetcher->fetch(address, noon);
    // The 304 spells the directive Max-Age, which is not read; maxAge is cleared and the interval
    // drops back to the 60 s asked for.
    EXPECT_EQ(record(*fetcher).maxAge, std::nullopt);
    EXPECT_EQ(fetcher->interval(address, 60), 60);
}

TEST_F(PoliteFetching, ErrorAnswersBackOffAndASuccessClearsTheBackOff) {
    // Either success clears the back-off: the same body again, or a 304 to the validators sent.
    const std::vector<std::pair<const char*, HTTPResult>> successes{
        {"the same body again", answer(200, {{"etag", "\"a\""}}, "x")},
        {"304", answer(304)},
    };
    for (const auto& [name, success] : successes) {
        SCOPED_TRACE(name);
        client = std::make_shared<ScriptedClient>();
        // One good 200 stores an ETag, three 503s build up the back-off, then the success under
        // test arrives.
        client->script(address, {answer(200, {{"etag", "\"a\""}}, "x"), answer(503), answer(503), answer(503), success});
        const auto fetcher = makeFetcher();
        fetcher->fetch(address, noon);

        // Delays double from 60 s with each failure in a row: 60, 120, 240, with notBefore set to
        // the pass time plus the delay.
        const std::vector<std::pair<double, double>> steps{{100, 60}, {200, 120}, {500, 240}};  // when, delay
        for (const auto& [when, delay] : steps) {
            EXPECT_EQ(fetcher->fetch(address, after(noon, when)), failed("HTTP 503"));
            EXPECT_EQ(record(*fetcher).notBefore, after(noon, when + delay)) << when;
            // isDue gets an interval of 1 s, so only notBefore decides the answer.
            EXPECT_FALSE(fetcher->isDue(address, 1, after(noon, when + delay - 1)));
            EXPECT_TRUE(fetcher->isDue(address, 1, after(noon, when + delay)));
        }
        auto state = record(*fetcher);
        EXPECT_EQ(state.failures, 3);
        EXPECT_EQ(state.lastError, "HTTP 503");
        // Failures leave lastSuccess and the stored etag untouched.
        EXPECT_EQ(state.lastSuccess, noon);
        EXPECT_EQ(state.etag, "\"a\"");

        EXPECT_EQ(fetcher->fetch(address, after(noon, 900)), unchanged);
        state = record(*fetcher);
        EXPECT_EQ(state.failures, 0);
        EXPECT_EQ(state.lastError, std::nullopt);
        EXPECT_EQ(state.notBefore, std::nullopt);
        EXPECT_EQ(state.lastSuccess, after(noon, 900));
    }
}

// One Retry-After header value, and the wait in seconds the fetcher should set after a first
// failure.
struct RetryCase {
    std::string retryAfter;
    double wait;
};

TEST_F(PoliteFetching, RetryAfterLengthensTheFirstWaitUpToSixHours) {
    // Delta seconds are taken as given up to 21600, six hours. Anything shorter than the 60 s
    // first back-off, anything unparsable, and any date already past fall back to 60. An HTTP date
    // is measured from the wall clock, noon here, so 12:30 gives 1800.
    const std::vector<RetryCase> cases{
        {"3600", 3600},
        {"86400", 21600},
        {"30", 60},
        {"nan", 60},
        {"Tue, 05 Mar 2024 11:00:00 GMT", 60},    // already passed
        {"Tue, 05 Mar 2024 12:30:00 GMT", 1800},  // half an hour after the wall clock
    };
    for (const auto& c : cases) {
        client = std::make_shared<ScriptedClient>();
        client->script(address, {answer(429, {{"retry-after", c.retryAfter}})});
        const auto fetcher = makeFetcher();
        EXPECT_EQ(fetcher->fetch(address, noon), failed("HTTP 429"));
        EXPECT_EQ(record(*fetcher).notBefore, after(noon, c.wait)) << c.retryAfter;
    }
}

TEST_F(PoliteFetching, DatedRetryAfterCountsFromTheWallClock) {
    clockTime = after(noon, 600);  // the wall clock is ten minutes ahead of the pass's time
    client->script(address, {answer(503, {{"retry-after", "Tue, 05 Mar 2024 13:10:00 GMT"}})});
    const auto fetcher = makeFetcher();
    fetcher->fetch(address, noon);
    // The date is 13:10 and the wall clock reads 12:10, so the wait is 3600 s, which is then added
    // to the pass time, noon, not to the wall clock.
    EXPECT_EQ(record(*fetcher).notBefore, after(noon, 3600));
}

TEST_F(PoliteFetching, AnAttemptRecordedByAClockThatRanAheadHoldsNothingBackOnceItIsRight) {
    // One pass with the clock a year ahead met a Retry-After of an hour; then the clock was put right.
    client->script(address, {answer(429, {{"retry-after", "3600"}}), answer(200, {}, "ok")});
    const auto fetcher = makeFetcher();
    const Date ahead = after(noon, 365 * 86'400);
    // notBefore ends up a year and an hour past noon.
    fetcher->fetch(address, ahead);
    EXPECT_FALSE(fetcher->isDue(address, 60, after(ahead, 60))) << "backing off on its own clock";
    // When the time asked about is earlier than the recorded attempt, isDue answers true despite
    // the notBefore a year ahead.
    EXPECT_TRUE(fetcher->isDue(address, 60, after(noon, 60))) << "a year before that attempt: due at once";
}

TEST_F(PoliteFetching, EveryAnswerSaysWhenItsServerSentItAndNoAnswerSaysNothing) {
    const std::string sent = "Tue, 05 Mar 2024 11:59:30 GMT";
    client->script(address,
                   {answer(200, {{"date", sent}}, "hello"), answer(200, {{"date", sent}, {"age", "20"}}, "hello"),
                    answer(304, {{"date", sent}}), answer(503, {{"date", sent}}), answer(200, {}, "world"),
                    failure(TransportErrorKind::timedOut)});
    const auto fetcher = makeFetcher();
    const Date server = after(noon, -30);
    // The Date header reads 30 s before noon, and an Age of 20 moves the server time 20 s later.
    // The 304 and the 503 report it too, while an answer without Date and a transport failure both
    // give nullopt.
    const std::vector<std::optional<Date>> expected{server, after(server, 20), server, server, std::nullopt,
                                                    std::nullopt};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        // Asked a year ahead of the server's clock: what the server says stands.
        const Date askedAt = after(noon, 365 * 86'400 + 600.0 * static_cast<double>(index));
        EXPECT_EQ(fetcher->fetchData(address, askedAt).serverTime, expected[index]) << "answer " << index;
    }
}

TEST_F(PoliteFetching, DescribesRequestsThatGotNoAnswer) {
    // offline and connectionLost both read as offline, and tls and other fall back to the numeric
    // code; for the other kinds the number stays out of the message.
    const std::vector<std::pair<TransportError, std::string>> cases{
        {{TransportErrorKind::offline, 0}, "offline"},
        {{TransportErrorKind::connectionLost, 55}, "offline"},
        {{TransportErrorKind::timedOut, 28}, "timed out"},
        {{TransportErrorKind::hostNotFound, 6}, "host not found"},
        {{TransportErrorKind::tls, 60}, "network error 60"},
        {{TransportErrorKind::other, 7}, "network error 7"},
        {{TransportErrorKind::tooLarge, 23}, "response too large"},
        {{TransportErrorKind::invalidURL, 3}, "not a URL"},
        {{TransportErrorKind::cancelled, 42}, "cancelled"},
    };
    for (const auto& [error, message] : cases) EXPECT_EQ(PoliteFetcher::describe(error), message);
}

TEST_F(PoliteFetching, RequestsWithoutAnAnswerBackOffAndCountNoBytes) {
    SourceState saved;
    saved.etag = "\"a\"";
    saved.maxAge = 300;
    saved.failures = 1;
    saved.lastSuccess = after(noon, -3600);
    client->script(address, {failure(TransportErrorKind::hostNotFound, 6)});
    // The saved record already has one failure, so the host-not-found becomes the second and
    // notBefore is noon + 120. Validators, maxAge and lastSuccess are kept, and a failure with no
    // wire bytes adds no day entry at all.
    const auto fetcher = makeFetcher({{address, saved}});

    EXPECT_EQ(fetcher->fetch(address, noon), failed("host not found"));
    SourceState expected = saved;
    expected.lastAttempt = noon;
    expected.failures = 2;
    expected.lastError = "host not found";
    expected.notBefore = after(noon, 120);
    EXPECT_EQ(record(*fetcher), expected);
    EXPECT_EQ(fetcher->bytesByDay(), BytesByDay{});
}

TEST_F(PoliteFetching, BytesOfARequestThatFailedHalfWayCountAndAStoppedOneHoldsNothingAgainstTheSource) {
    struct Case {
        const char* name;
        TransportError error;
        std::string message;
        bool recordsFailure;
    };
    // The third field of each TransportError is the count of wire bytes received before the
    // request failed.
    const std::vector<Case> cases = {
        {"cut off at the body limit", {TransportErrorKind::tooLarge, 23, 16'000'000}, "response too large", true},
        {"stalled after some bytes", {TransportErrorKind::timedOut, 28, 4'000}, "timed out", true},
        {"stopped because the program quits", {TransportErrorKind::cancelled, 42, 300}, "cancelled", false},
    };
    SourceState saved;
    saved.etag = "\"a\"";
    saved.lastAttempt = after(noon, -600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->script(address, {Failure{c.error}});
        const auto fetcher = makeFetcher({{address, saved}});

        EXPECT_EQ(fetcher->fetch(address, noon), failed(c.message));
        // readOnce meets the same failure, returns nullopt and counts the same bytes again, hence
        // twice the wire bytes below.
        EXPECT_EQ(fetcher->readOnce(address, noon), std::nullopt);

        EXPECT_EQ(fetcher->bytes(noon), 2 * c.error.wireBytes);
        // A cancelled request leaves the record exactly as saved, lastAttempt included; the other
        // two count as a failure.
        EXPECT_EQ(record(*fetcher).failures, c.recordsFailure ? 1 : 0);
        if (!c.recordsFailure) {
            EXPECT_EQ(record(*fetcher), saved);
        }
    }
}

TEST_F(PoliteFetching, KeepsAndSendsBackOnlyValidatorsOfAtMostOneKibibyte) {
    // atLimit is exactly maxValidatorBytes long with its quotes, and the one extra byte puts
    // overLimit over.
    const std::string atLimit = "\"" + std::string(PoliteFetcher::maxValidatorBytes - 2, 'e') + "\"";
    const std::string overLimit = atLimit + "x";
    const std::string longDate = "Tue, 05 Mar 2024 12:00:00 GMT" + std::string(1000, ' ');
    struct Case {
        const char* name;
        HTTPHeaders answered;
        std::optional<std::string> etag;
        std::optional<std::string> lastModified;
    };
    // An oversized value is dropped on its own: a long Last-Modified goes while an ETag at the
    // limit stays.
    const std::vector<Case> cases = {
        {"both of a usual size", {{"etag", atLimit}, {"last-modified", "Tue, 05 Mar 2024 12:00:00 GMT"}}, atLimit,
         "Tue, 05 Mar 2024 12:00:00 GMT"},
        {"an ETag over the limit", {{"etag", overLimit}}, std::nullopt, std::nullopt},
        {"a Last-Modified over the limit", {{"etag", atLimit}, {"last-modified", longDate}}, atLimit, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->script(address, {answer(200, c.answered, "body"), answer(304)});
        const auto fetcher = makeFetcher();

        fetcher->fetch(address, noon);
        fetcher->fetch(address, after(noon, 600));

        EXPECT_EQ(record(*fetcher).etag, c.etag);
        EXPECT_EQ(record(*fetcher).lastModified, c.lastModified);
        HTTPHeaders sent;
        if (c.etag) sent["If-None-Match"] = *c.etag;
        if (c.lastModified) sent["If-Modified-Since"] = *c.lastModified;
        // Only the validators that were kept come back, as If-None-Match or If-Modified-Since, on
        // the 304 request.
        EXPECT_EQ(client->requests().back().headers, sent);
    }
    // A long validator saved by an earlier version is not sent either.
    SourceState saved;
    saved.etag = overLimit;
    saved.lastModified = longDate;
    client->script(address, {answer(304)});
    makeFetcher({{address, saved}})->fetch(address, noon);
    EXPECT_EQ(client->requests().back().headers, HTTPHeaders{});
}

TEST_F(PoliteFetching, TheOfflineClientFailsEverySourceAsOfflineAndSendsNothing) {
    // Built without states or byte totals, so it starts with no records.
    PoliteFetcher fetcher(std::make_shared<OfflineClient>(), calendar, [this] { return clockTime; });
    const std::string feed = "https://example.com/releases.atom";

    const auto outcomes = fetcher.fetchAll({address, feed}, noon);

    EXPECT_EQ(outcomes, (std::map<std::string, FetchOutcome>{{address, failed("offline")}, {feed, failed("offline")}}));
    // Being offline leaves no record behind, not even an attempt.
    EXPECT_TRUE(fetcher.states().empty());
    EXPECT_EQ(fetcher.bytesByDay(), BytesByDay{});
}

TEST_F(PoliteFetching, AMissingNetworkHoldsNothingAgainstTheSource) {
    SourceState saved;
    saved.etag = "\"a\"";
    saved.failures = 2;
    saved.lastError = "HTTP 503";
    saved.lastAttempt = after(noon, -600);
    saved.notBefore = after(noon, -60);
    for (const auto kind : {TransportErrorKind::offline, TransportErrorKind::connectionLost}) {
        // Each kind fails twice before a 304 arrives, and the fetcher is rebuilt from saved for
        // each kind.
        client->script(address, {failure(kind, 0), failure(kind, 0), answer(304)});
        const auto fetcher = makeFetcher({{address, saved}});
        for (int pass = 0; pass < 2; ++pass) {
            const Date at = after(noon, 60 * pass);
            EXPECT_EQ(fetcher->fetch(address, at), failed("offline"));
            EXPECT_EQ(record(*fetcher), saved) << "an outage must not grow the back-off";
            EXPECT_TRUE(fetcher->isDue(address, 300, after(at, 60))) << "read again as soon as the network is back";
        }
        // The first real answer clears the two failures carried over from saved.
        EXPECT_EQ(fetcher->fetch(address, after(noon, 180)), FetchOutcome{FetchOutcome::Unchanged{}});
        EXPECT_EQ(record(*fetcher).failures, 0);
    }
}

TEST_F(PoliteFetching, AnExcusedFailureLeavesTheRecordAsBeforeButForTheAttempt) {
    SourceState saved;
    saved.etag = "\"a\"";
    saved.failures = 1;
    saved.lastError = "HTTP 500";
    saved.notBefore = after(noon, -30);
    client->script(address, {failure(TransportErrorKind::hostNotFound, 6)});
    client->script("https://new.example.com/feed", {failure(TransportErrorKind::timedOut, 28)});
    const auto fetcher = makeFetcher({{address, saved}});
    fetcher->fetch(address, noon);
    fetcher->fetch("https://new.example.com/feed", noon);
    // The host-not-found made this the second failure before the excuse.
    ASSERT_EQ(record(*fetcher).failures, 2);

    // excuse with a saved state puts the record back to it but keeps the lastAttempt of the failed
    // pass. With nullopt, the record becomes a fresh SourceState holding only that lastAttempt. An
    // address that never had a record is left without one.
    fetcher->excuse(address, saved);
    fetcher->excuse("https://new.example.com/feed", std::nullopt);
    fetcher->excuse("https://never.example.com/", std::nullopt);

    SourceState expected = saved;
    expected.lastAttempt = noon;
    EXPECT_EQ(record(*fetcher), expected);
    SourceState fresh;
    fresh.lastAttempt = noon;
    EXPECT_EQ(fetcher->states().at("https://new.example.com/feed"), fresh);
    EXPECT_EQ(fetcher->states().size(), 2u);
}

TEST_F(PoliteFetching, BackOffStaysSafeForAnyFailureCount) {
    SourceState saved;
    // failures starts at the largest int64, so one more failure cannot simply be added to it.
    saved.failures = std::numeric_limits<std::int64_t>::max();
    client->script(address, {answer(500), failure(TransportErrorKind::offline)});
    const auto fetcher = makeFetcher({{address, saved}});
    fetcher->fetch(address, noon);
    // The delay is capped at 21600 s, six hours, however many failures came before.
    EXPECT_EQ(record(*fetcher).notBefore, after(noon, 21600));
    fetcher->fetch(address, noon);
    // The count stays at the maximum, and the offline failure after it changes nothing.
    EXPECT_EQ(record(*fetcher).failures, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(record(*fetcher).notBefore, after(noon, 21600));
}

TEST_F(PoliteFetching, AnAddressThatIsNotAURLIsNeverSentOrRecorded) {
    const auto fetcher = makeFetcher();
    // Empty, no scheme, host only, a non-HTTP scheme, and a scheme with no host are each refused
    // before any request is made.
    for (const std::string bad : {"", "not a url", "status.example.com", "ftp://example.com/feed.xml", "https://"}) {
        for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(fetcher->fetch(bad, noon), failed("not a URL")) << bad;
        EXPECT_EQ(fetcher->readOnce(bad, noon), std::nullopt);
        // With no record made, the bad address still reads as due.
        EXPECT_TRUE(fetcher->isDue(bad, 60, noon));
    }
    EXPECT_TRUE(client->requests().empty());
    EXPECT_TRUE(fetcher->states().empty());
    EXPECT_EQ(fetcher->requests(), 0);
}

TEST_F(PoliteFetching, ForgettingContentMakesTheNextFetchUnconditionalAndChanged) {
    client->script(address, {answer(200, {{"etag", "\"a\""}, {"last-modified", "Mon, 04 Mar 2024 10:00:00 GMT"}}, "same")});
    const auto fetcher = makeFetcher();
    EXPECT_EQ(fetcher->fetch(address, noon), changed("same"));
    // forgetContent drops the validators and the body hash but keeps lastSuccess.
    fetcher->forgetContent(address);
    const auto forgotten = record(*fetcher);
    EXPECT_FALSE(forgotten.hasValidators());
    EXPECT_EQ(forgotten.bodyHash, std::nullopt);
    EXPECT_EQ(forgotten.lastSuccess, noon);

    // With no validators to send and no hash to compare, the same body comes back as Changed and
    // the request has no conditional headers.
    EXPECT_EQ(fetcher->fetch(address, after(noon, 60)), changed("same"));
    EXPECT_EQ(client->requests().back().headers, HTTPHeaders{});

    // Forgetting an address that has no record does not create one.
    fetcher->forgetContent("https://other.example.com/");
    EXPECT_EQ(fetcher->states().size(), 1u);
}

TEST_F(PoliteFetching, ReadOnceIgnoresPolitenessButCountsBytes) {
    SourceState backingOff;
    backingOff.etag = "\"a\"";
    backingOff.notBefore = after(noon, 3600);
    backingOff.failures = 4;
    // The script is a 200 of 40 wire bytes, a 404 of 7, and an offline failure.
    client->script(address, {answer(200, {{"etag", "\"b\""}}, "payload", 40), answer(404, {}, "missing", 7),
                             failure(TransportErrorKind::offline)});
    const auto fetcher = makeFetcher({{address, backingOff}});

    // readOnce ignores the notBefore an hour ahead and sends no validators despite the stored
    // etag.
    const auto body = fetcher->readOnce(address, noon);
    ASSERT_TRUE(body);
    EXPECT_EQ(std::string(body->begin(), body->end()), "payload");
    EXPECT_EQ(fetcher->readOnce(address, noon), std::nullopt);
    EXPECT_EQ(fetcher->readOnce(address, noon), std::nullopt);

    EXPECT_EQ(client->requests().at(0).headers, HTTPHeaders{});
    // None of the three reads changes the record: not the 200's new ETag, not the 404, not the
    // offline failure.
    EXPECT_EQ(record(*fetcher), backingOff);
    // 40 + 7 = 47; the offline failure adds no bytes, but all three count as requests.
    EXPECT_EQ(fetcher->bytes(noon), 47);
    EXPECT_EQ(fetcher->requests(), 3);
}

TEST_F(PoliteFetching, CountsWireBytesOfEveryAnswerOnItsLocalDay) {
    calendar = *Calendar::inZone("Etc/GMT-2");  // two hours east of UTC
    client->script(address, {answer(200, {}, "body", 1000), answer(503, {}, "", 30), answer(304, {}, "", 5)});
    const auto fetcher = makeFetcher();
    const Date lateEvening = *civilDate(2024, 3, 5, 21, 59, 0);  // 23:59 local
    const Date earlyMorning = *civilDate(2024, 3, 5, 22, 1, 0);  // 00:01 local
    fetcher->fetch(address, lateEvening);
    fetcher->fetch(address, earlyMorning);
    fetcher->fetch(address, earlyMorning);
    // addBytes counts bytes from outside the fetcher under the same local days.
    fetcher->addBytes(70, earlyMorning);
    // The 1000-byte 200 falls on 03-05 local time; the 503's 30, the 304's 5 and the added 70 make
    // 105 on 03-06.
    EXPECT_EQ(fetcher->bytesByDay(), (BytesByDay{{"2024-03-05", 1000}, {"2024-03-06", 105}}));
    EXPECT_EQ(fetcher->bytes(lateEvening), 1000);
    EXPECT_EQ(PoliteFetcher::dayKey(earlyMorning, calendar), "2024-03-06");
}

TEST_F(PoliteFetching, KeepsByteTotalsForTheFourteenNewestDays) {
    BytesByDay saved;
    // Seeds exactly fourteen days, 03-01 to 03-14, so one more day forces the oldest out.
    for (int day = 1; day <= 14; ++day) saved[PoliteFetcher::dayKey(*civilDate(2024, 3, day, 12), calendar)] = day;
    const auto fetcher = makeFetcher({}, saved);
    fetcher->addBytes(15, *civilDate(2024, 3, 15, 12));
    const auto totals = fetcher->bytesByDay();
    EXPECT_EQ(totals.size(), 14u);
    EXPECT_FALSE(totals.contains("2024-03-01"));
    EXPECT_EQ(totals.at("2024-03-15"), 15);
}

TEST_F(PoliteFetching, ProjectsDailyBytesFromLastBodySizesAndIntervals) {
    SourceState tagged;
    tagged.etag = "\"a\"";
    tagged.lastSuccess = noon;
    tagged.lastWireBytes = 1000;
    SourceState untagged;
    untagged.lastSuccess = noon;
    untagged.lastWireBytes = 500;
    SourceState neverAnswered;
    neverAnswered.failures = 3;
    const auto fetcher = makeFetcher({{"https://a.example.com/", tagged},
                                      {"https://b.example.com/", untagged},
                                      {"https://c.example.com/", neverAnswered}});
    // The numbers fit a floor of 1800 s between polls for a source with an ETag (86400 / 1800 =
    // 48) and of 600 s for one without (86400 / 600 = 144), each times lastWireBytes; an interval
    // above the floor is used as given, so 86400 / 7200 = 12.
    EXPECT_EQ(fetcher->projectedDailyBytes({{"https://a.example.com/", 60}}), 48 * 1000);
    EXPECT_EQ(fetcher->projectedDailyBytes({{"https://a.example.com/", 7200}}), 12 * 1000);
    EXPECT_EQ(fetcher->projectedDailyBytes({{"https://b.example.com/", 60}}), 144 * 500);
    EXPECT_EQ(fetcher->projectedDailyBytes({{"https://b.example.com/", 7000}}), 6171);  // 12.34 polls, truncated
    // The source that never answered has no lastWireBytes, and the address without a record adds
    // nothing.
    EXPECT_EQ(fetcher->projectedDailyBytes({{"https://a.example.com/", 60},
                                            {"https://b.example.com/", 60},
                                            {"https://c.example.com/", 60},
                                            {"https://unknown.example.com/", 60}}),
              48 * 1000 + 144 * 500);
}

TEST_F(PoliteFetching, DecodesChangedBodiesAsText) {
    client->script(address, {answer(200, {}, std::string("\xFF\xFE\x41\x00", 4))});
    const auto fetcher = makeFetcher();
    // fetch turns a changed body's bytes into text, and text() returns it; for Unchanged it
    // returns nullopt.
    EXPECT_EQ(fetcher->fetch(address, noon).text(), "A");
    EXPECT_EQ(unchanged.text(), std::nullopt);
    EXPECT_TRUE(failed("x").failed());
    EXPECT_FALSE(changed("x").failed());
}

TEST_F(PoliteFetching, HashesBodiesAsSignedFnv1a) {
    const std::string abc = "abc";
    const Bytes bytes(abc.begin(), abc.end());
    // The FNV-1a result is kept as a signed int64, so a hash with the top bit set, like this one,
    // reads negative.
    EXPECT_EQ(static_cast<std::uint64_t>(PoliteFetcher::stableHash(bytes)), 0xE71FA2190541574BULL);
    EXPECT_LT(PoliteFetcher::stableHash(bytes), 0);
    // An empty input hashes to the 64-bit FNV-1a offset basis.
    EXPECT_EQ(static_cast<std::uint64_t>(PoliteFetcher::stableHash(Bytes{})), 0xCBF29CE484222325ULL);
}

TEST_F(PoliteFetching, FetchAllKeepsAtMostFourRequestsOpen) {
    std::vector<std::string> addresses;
    for (int index = 0; index < 10; ++index) {
        addresses.push_back("https://s" + std::to_string(index) + ".example.com/feed");
        client->script(addresses.back(), {answer(200, {}, "body " + std::to_string(index))});
    }
    client->holdUntilOpen(5, std::chrono::milliseconds(100));  // never reached: each request waits the full time
    const auto fetcher = makeFetcher();

    const auto outcomes = fetcher->fetchAll(addresses, noon);

    // With the limit at four open requests, the client never sees five open, and it reports a peak
    // of exactly four.
    EXPECT_EQ(client->maxOpen(), 4);
    ASSERT_EQ(outcomes.size(), 10u);
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(outcomes.at(addresses[index]), changed("body " + std::to_string(index)));
    EXPECT_EQ(fetcher->states().size(), 10u);
    const auto requests = client->requests();
    ASSERT_EQ(requests.size(), 10u);
    // The first four requests sent are for the first four addresses, in any order.
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(std::any_of(requests.begin(), requests.begin() + 4,
                                [&](const auto& request) { return request.url == addresses[index]; }));
}

TEST_F(PoliteFetching, FetchAllFetchesARepeatedAddressTwiceAndReportsFailuresPerAddress) {
    client->script(address, {answer(200, {{"etag", "\"a\""}}, "x"), answer(304)});
    const auto fetcher = makeFetcher();
    // The repeated address is requested twice, but the outcome map keys by address, so only one of
    // its two outcomes survives and the test accepts either one.
    const auto outcomes = fetcher->fetchAll({address, "not a url", address}, noon);
    EXPECT_EQ(client->requests().size(), 2u);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes.at("not a url"), failed("not a URL"));
    EXPECT_TRUE(outcomes.at(address) == changed("x") || outcomes.at(address) == unchanged);
    EXPECT_TRUE(fetcher->fetchAll({}, noon).empty());
}

TEST_F(PoliteFetching, FetchAllDataGivesBodiesAsTheyArrivedAndKeepsTheSameRecordsAsFetchAll) {
    const std::string latin1 = "https://latin1.example.com/feed";
    const std::string gone = "https://gone.example.com/feed";
    const auto script = [&](ScriptedClient& scripted) {
        scripted.script(address, {answer(200, {{"etag", "\"a\""}}, "hello")});
        scripted.script(latin1, {answer(200, {}, "caf\xE9")});
        scripted.script(gone, {answer(404)});
    };
    script(*client);
    const auto fetcher = makeFetcher();
    // fetchAllData returns raw bytes; textFetcher runs the same script through fetchAll so that
    // the records and byte totals of both paths can be compared.
    const auto data = fetcher->fetchAllData({address, latin1, gone, "not a url"}, noon);

    const auto textClient = std::make_shared<ScriptedClient>();
    script(*textClient);
    PoliteFetcher textFetcher(textClient, calendar, [this] { return clockTime; });
    const auto texts = textFetcher.fetchAll({address, latin1, gone, "not a url"}, noon);

    const auto raw = [](const std::string& text) {
        return DataOutcome{DataOutcome::Changed{Bytes(text.begin(), text.end())}};
    };
    EXPECT_EQ(data, (std::map<std::string, DataOutcome>{{address, raw("hello")},
                                                        {latin1, raw("caf\xE9")},
                                                        {gone, DataOutcome{DataOutcome::Failed{"HTTP 404"}}},
                                                        {"not a url", DataOutcome{DataOutcome::Failed{"not a URL"}}}}));
    // For the single non-ASCII byte, the text outcome differs from the raw bytes that the data
    // outcome keeps as they arrived.
    EXPECT_EQ(texts.at(latin1), changed("caf\xC3\xA9"));
    EXPECT_EQ(fetcher->states(), textFetcher.states());
    EXPECT_EQ(fetcher->bytesByDay(), textFetcher.bytesByDay());
}

TEST_F(PoliteFetching, LeavesTheFetcherFreeWhileARequestIsOut) {
    const auto fetcher = makeFetcher();
    int callsDuringRequest = 0;
    // Reentering the fetcher from inside the request would deadlock if the request held its lock.
    client->onRequest([&](const std::string&) {
        fetcher->isDue(address, 60, noon);
        fetcher->addBytes(1, noon);
        fetcher->forgetContent(address);
        ++callsDuringRequest;
    });
    client->script(address, {answer(200, {}, "x", 10)});
    // The one fetch and the two requests of fetchAll give three callbacks.
    fetcher->fetch(address, noon);
    fetcher->fetchAll({address, "https://other.example.com/"}, noon);
    EXPECT_EQ(callsDuringRequest, 3);
    // Three addBytes(1) calls, two 10-byte answers for address, and nothing from the other
    // address.
    EXPECT_EQ(fetcher->bytes(noon), 3 + 10 * 2 + 0);
}

}  // namespace
}  // namespace quillmere
