/*
 * Fetches sources over HTTP while keeping, under one mutex, a record per address and daily byte
 * totals. fetchData copies the address's record under the lock and sends a conditional GET with
 * the lock released. It then lets applyAnswer judge the answer, and writes the record and byte
 * count back under the lock again. fetch decodes a changed body to text, and fetchAll and
 * fetchAllData run the same calls on several threads through allSideBySide. readOnce sends a plain
 * GET that leaves records alone; excuse and forgetContent let callers undo a failure or make the
 * next body count as new.
 */
#include "core/fetch/polite/polite_fetcher.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>

#include "core/fetch/http/http_url.hpp"
#include "core/fetch/http/text_decoding.hpp"
#include "core/fetch/polite/politeness.hpp"
#include "core/model/text/stable_hash.hpp"

namespace quillmere {
namespace {

// Saturates instead of overflowing, so a failure count at the largest value stays there.
std::int64_t plusOne(std::int64_t count) {
    return count == std::numeric_limits<std::int64_t>::max() ? count : count + 1;
}

// Looks the name up exactly as given; every caller here passes a lower-case name.
std::optional<std::string> header(const HTTPResponse& response, const std::string& name) {
    const auto found = response.headers.find(name);
    if (found == response.headers.end()) return std::nullopt;
    return found->second;
}

// The record kept for an address, or a new one.
const SourceState& recordOrNew(const SourceStates& states, const std::string& address) {
    // A static default record, so the returned reference stays valid; it is const and shared by
    // every unknown address.
    static const SourceState none;
    const auto found = states.find(address);
    return found == states.end() ? none : found->second;
}

// The machine had no network, or lost it during the request, or the request was stopped because the program is
// quitting: nothing the server did.
bool saysNothingOfTheServer(const TransportError& error) {
    return error.kind == TransportErrorKind::offline || error.kind == TransportErrorKind::connectionLost ||
           error.kind == TransportErrorKind::cancelled;
}

// A validator is kept and sent back only when it is of a sane size: a server's multi-kilobyte ETag would otherwise
// be saved and repeated in every request.
std::optional<std::string> validator(std::optional<std::string> value) {
    // A value of exactly maxValidatorBytes is kept, one byte more is dropped, and no value stays
    // none.
    if (value && value->size() > PoliteFetcher::maxValidatorBytes) return std::nullopt;
    return value;
}

// Only 2xx counts. applyAnswer handles 304 before this test, so any other status, other 3xx
// included, takes the failure path.
bool isSuccess(int status) { return status >= 200 && status <= 299; }

// The conditional-request headers a record allows.
HTTPHeaders validatorHeaders(const SourceState& record) {
    HTTPHeaders headers;
    // validator runs again here, so a record handed in with oversized values still sends none of
    // them.
    if (const auto etag = validator(record.etag)) headers["If-None-Match"] = *etag;
    if (const auto lastModified = validator(record.lastModified)) headers["If-Modified-Since"] = *lastModified;
    return headers;
}

// Leaves validators, hash and sizes alone; applyAnswer sets those only for a 2xx answer.
void recordSuccess(SourceState& record, Date now) {
    record.failures = 0;
    record.lastError.reset();
    record.notBefore.reset();
    record.lastSuccess = now;
}

void recordFailure(SourceState& record, std::string message, double delay, Date now) {
    // applyAnswer computes the delay from the count before this increment, so the first failure is
    // judged with zero failures behind it.
    record.failures = plusOne(record.failures);
    record.lastError = std::move(message);
    record.notBefore = Politeness::after(now, delay);
}

// The record after an answer arrived, and what the answer means. `clock` is read only for a dated
// Retry-After on an error answer.
DataOutcome applyAnswer(SourceState& record, HTTPResponse& response, Date now, const PoliteFetcher::Clock& clock) {
    const auto cacheControl = header(response, "cache-control");
    // Refreshed on every answer, 304 and error statuses included, and cleared when the header is
    // missing.
    record.maxAge = cacheControl ? Politeness::maxAge(*cacheControl) : std::nullopt;

    // A 304 keeps the stored validators, hash and lastWireBytes, which still describe the last 2xx
    // answer.
    if (response.status == 304) {
        recordSuccess(record, now);
        return {DataOutcome::Unchanged{}};
    }
    if (!isSuccess(response.status)) {
        std::string message = "HTTP " + std::to_string(response.status);
        std::optional<double> retrySeconds;
        // The clock is called only when a Retry-After header is present.
        if (const auto retry = header(response, "retry-after")) retrySeconds = Politeness::retryAfter(*retry, clock());
        const double delay = Politeness::errorDelay(record.failures, retrySeconds);
        recordFailure(record, message, delay, now);
        return {DataOutcome::Failed{std::move(message)}};
    }
    recordSuccess(record, now);
    record.etag = validator(header(response, "etag"));
    record.lastModified = validator(header(response, "last-modified"));
    record.lastWireBytes = response.wireBytes;
    const std::int64_t hash = PoliteFetcher::stableHash(response.body);
    // An unset hash never equals a number, so the first 2xx answer, or the first after
    // forgetContent, counts as Changed. A 2xx body with the same bytes as last time counts as
    // Unchanged.
    if (record.bodyHash == hash) return {DataOutcome::Unchanged{}};
    record.bodyHash = hash;
    record.lastChanged = now;
    // The body is moved out of the caller's response, which fetchData does not read again.
    return {DataOutcome::Changed{std::move(response.body)}};
}

// `fetchOne` of every address, on at most Politeness::maxConcurrent threads at once (the calling thread among them).
// Each worker takes the next address in list order until none remain, so at most one request per worker is ever
// open. An address listed twice is fetched twice and the outcome that finishes last is kept.
template <typename Outcome, typename FetchOne>
std::map<std::string, Outcome> allSideBySide(const std::vector<std::string>& addresses, const FetchOne& fetchOne) {
    std::map<std::string, Outcome> outcomes;
    std::mutex outcomesLock;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // next++ is an atomic fetch-and-add, so each index goes to exactly one worker; a worker
        // stops at the first index past the end.
        for (std::size_t index = next++; index < addresses.size(); index = next++) {
            Outcome outcome = fetchOne(addresses[index]);
            const std::lock_guard guard(outcomesLock);
            outcomes.insert_or_assign(addresses[index], std::move(outcome));
        }
    };

    // An empty list gives zero workers: no helper starts, the calling thread's work finds nothing,
    // and the map comes back empty.
    const std::size_t workers = std::min<std::size_t>(Politeness::maxConcurrent, addresses.size());
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread is itself a worker.
    for (std::size_t started = 1; started < workers; ++started) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads only means fewer requests at once
        }
    }
    work();
    // Every helper is joined before returning, because work captures this function's locals by
    // reference.
    for (auto& helper : helpers) helper.join();
    return outcomes;
}

}  // namespace

PoliteFetcher::PoliteFetcher(std::shared_ptr<HTTPClient> client, Calendar calendar, Clock clock, SourceStates states,
                             BytesByDay bytesByDay)
    : client_(std::move(client)),
      clock_(std::move(clock)),
      calendar_(std::move(calendar)),
      states_(std::move(states)),
      bytesByDay_(std::move(bytesByDay)) {}

bool PoliteFetcher::isDue(const std::string& address, double poll, Date now) const {
    const std::lock_guard guard(lock_);
    return Politeness::isDue(recordOrNew(states_, address), poll, now);
}

double PoliteFetcher::interval(const std::string& address, double poll) const {
    const std::lock_guard guard(lock_);
    return Politeness::effectiveInterval(recordOrNew(states_, address), poll);
}

DataOutcome PoliteFetcher::fetchData(const std::string& address, Date now) {
    // A non-HTTP address fails at once, without counting a request or creating a record.
    if (!isHTTPURL(address)) return {DataOutcome::Failed{describe(TransportError{TransportErrorKind::invalidURL, 0})}};

    SourceState record;
    {
        const std::lock_guard guard(lock_);
        // The record is copied so the request can run without the lock. The request is counted
        // before it is sent, so failed requests count too.
        record = recordOrNew(states_, address);
        ++requests_;
    }
    const HTTPHeaders headers = validatorHeaders(record);
    // Set only on the copy: the offline and cancelled path below returns without storing it, so
    // the stored lastAttempt stays as it was.
    record.lastAttempt = now;

    auto answer = client_->get(address, headers);  // the lock is free while the request is out

    if (!answer.ok()) {
        std::string message = describe(answer.error());
        const std::lock_guard guard(lock_);
        // Bytes that arrived before the failure are still counted for the day.
        if (answer.error().wireBytes > 0) DayBytes::count(bytesByDay_, answer.error().wireBytes, now, calendar_);
        // Without a network the request never reached the server, and a stopped one was cut short by this program:
        // nothing is held against the server, and the source stays due, so it is read again soon.
        if (saysNothingOfTheServer(answer.error())) return {DataOutcome::Failed{std::move(message)}};
        // A transport failure carries no Retry-After, so the wait comes from backoffDelay on the
        // current failure count.
        recordFailure(record, message, Politeness::backoffDelay(record.failures), now);
        states_.insert_or_assign(address, std::move(record));
        return {DataOutcome::Failed{std::move(message)}};
    }
    const std::int64_t wireBytes = answer->wireBytes;
    // Server time is taken for every answer, error statuses included.
    const auto serverTime = Politeness::serverTime(header(*answer, "date"), header(*answer, "age"));
    DataOutcome outcome = applyAnswer(record, *answer, now, clock_);
    outcome.serverTime = serverTime;
    const std::lock_guard guard(lock_);
    // The bytes of every answer are counted, a 304 or an error status as much as a new body.
    DayBytes::count(bytesByDay_, wireBytes, now, calendar_);
    states_.insert_or_assign(address, std::move(record));
    return outcome;
}

FetchOutcome PoliteFetcher::fetch(const std::string& address, Date now) {
    auto data = fetchData(address, now);
    // Only a changed body is decoded to text; a failure keeps its message, and anything else is
    // Unchanged.
    if (auto* changed = std::get_if<DataOutcome::Changed>(&data.value))
        return {FetchOutcome::Changed{TextDecoding::decode(changed->body)}};
    if (auto* failed = std::get_if<DataOutcome::Failed>(&data.value)) return {std::move(*failed)};
    return {FetchOutcome::Unchanged{}};
}

std::map<std::string, FetchOutcome> PoliteFetcher::fetchAll(const std::vector<std::string>& addresses, Date now) {
    // Every address is fetched with the same now.
    return allSideBySide<FetchOutcome>(addresses, [&](const std::string& address) { return fetch(address, now); });
}

std::map<std::string, DataOutcome> PoliteFetcher::fetchAllData(const std::vector<std::string>& addresses, Date now) {
    return allSideBySide<DataOutcome>(addresses,
                                         [&](const std::string& address) { return fetchData(address, now); });
}

// Sends no validators and never reads or writes a record. A non-2xx answer gives nothing, but its
// bytes and the request are still counted.
std::optional<Bytes> PoliteFetcher::readOnce(const std::string& address, Date now) {
    if (!isHTTPURL(address)) return std::nullopt;
    {
        const std::lock_guard guard(lock_);
        ++requests_;
    }
    auto answer = client_->get(address, {});
    if (!answer.ok()) {
        const std::lock_guard guard(lock_);
        if (answer.error().wireBytes > 0) DayBytes::count(bytesByDay_, answer.error().wireBytes, now, calendar_);
        return std::nullopt;
    }
    {
        const std::lock_guard guard(lock_);
        DayBytes::count(bytesByDay_, answer->wireBytes, now, calendar_);
    }
    if (!isSuccess(answer->status)) return std::nullopt;
    return std::move(answer->body);
}

// Restores the failure count, last error and notBefore from a snapshot taken with state(), or
// clears them when there is none. lastAttempt, lastSuccess, the validators and the hash keep what
// the latest fetch stored. An address with no record is left without one.
void PoliteFetcher::excuse(const std::string& address, const std::optional<SourceState>& before) {
    const std::lock_guard guard(lock_);
    const auto found = states_.find(address);
    if (found == states_.end()) return;
    SourceState& record = found->second;
    record.failures = before ? before->failures : 0;
    record.lastError = before ? before->lastError : std::nullopt;
    record.notBefore = before ? before->notBefore : std::nullopt;
}

void PoliteFetcher::forgetContent(const std::string& address) {
    const std::lock_guard guard(lock_);
    const auto found = states_.find(address);
    if (found == states_.end()) return;
    // With validators and hash gone, the next fetch sends no conditional headers, and any 2xx body
    // comes back Changed.
    found->second.etag.reset();
    found->second.lastModified.reset();
    found->second.bodyHash.reset();
}

void PoliteFetcher::setCalendar(Calendar calendar) {
    const std::lock_guard guard(lock_);
    // Later counts and lookups use the new calendar's days; keys already stored are not moved.
    calendar_ = std::move(calendar);
}

void PoliteFetcher::addBytes(std::int64_t bytes, Date date) {
    const std::lock_guard guard(lock_);
    DayBytes::count(bytesByDay_, bytes, date, calendar_);
}

std::int64_t PoliteFetcher::bytes(Date on) const {
    const std::lock_guard guard(lock_);
    return DayBytes::total(bytesByDay_, on, calendar_);
}

std::int64_t PoliteFetcher::projectedDailyBytes(const std::vector<std::pair<std::string, double>>& sources) const {
    double sum = 0;
    {
        const std::lock_guard guard(lock_);
        for (const auto& [address, poll] : sources) {
            const auto found = states_.find(address);
            // Sources without a record, or without a stored 2xx size, add nothing. If pollsPerDay
            // gives 24 and the last answer took 50000 bytes, the source adds 1200000.
            if (found == states_.end() || !found->second.lastWireBytes) continue;
            sum += Politeness::pollsPerDay(found->second, poll) * static_cast<double>(*found->second.lastWireBytes);
        }
    }
    // 2^63 is exact as a double while the largest int64 is not, so any sum at or above it is
    // clamped before the cast instead of converted.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(sum)) return 0;
    if (sum >= limit) return std::numeric_limits<std::int64_t>::max();
    if (sum < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(sum);
}

// Each accessor returns a copy made under the lock, so callers get a consistent snapshot.
std::optional<SourceState> PoliteFetcher::state(const std::string& address) const {
    const std::lock_guard guard(lock_);
    const auto found = states_.find(address);
    if (found == states_.end()) return std::nullopt;
    return found->second;
}

SourceStates PoliteFetcher::states() const {
    const std::lock_guard guard(lock_);
    return states_;
}

BytesByDay PoliteFetcher::bytesByDay() const {
    const std::lock_guard guard(lock_);
    return bytesByDay_;
}

std::int64_t PoliteFetcher::requests() const {
    const std::lock_guard guard(lock_);
    return requests_;
}

std::int64_t PoliteFetcher::stableHash(std::span<const std::uint8_t> body) {
    const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
    return static_cast<std::int64_t>(quillmere::stableHash(bytes));
}

std::optional<double> PoliteFetcher::retryAfter(std::string_view header, Date clock) {
    return Politeness::retryAfter(header, clock);
}

std::string PoliteFetcher::describe(const TransportError& error) {
    // offline and connectionLost share one message. tls and other fall through to the code, so
    // code 7 gives "network error 7".
    switch (error.kind) {
        case TransportErrorKind::offline:
        case TransportErrorKind::connectionLost:
            return "offline";
        case TransportErrorKind::timedOut:
            return "timed out";
        case TransportErrorKind::hostNotFound:
            return "host not found";
        case TransportErrorKind::tooLarge:
            return "response too large";
        case TransportErrorKind::invalidURL:
            return "not a URL";
        case TransportErrorKind::cancelled:
            return "cancelled";
        case TransportErrorKind::tls:
        case TransportErrorKind::other:
            break;
    }
    return "network error " + std::to_string(error.code);
}

}  // namespace quillmere
