#pragma once

// A fake HTTP client for tests: answers each address from a script (answers or transport failures), logs every
// request with its method, and counts the requests in flight. Safe to call from many threads at once.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fetch/http/http_client.hpp"

namespace quillmere::test_support {

// An answer with a text body; the wire-byte count defaults to the body's length.
inline HTTPResult answer(int status, HTTPHeaders headers = {}, const std::string& body = "",
                         std::optional<std::int64_t> wireBytes = std::nullopt) {
    return HTTPResponse(status, std::move(headers), Bytes(body.begin(), body.end()), wireBytes);
}

inline HTTPResult failure(TransportErrorKind kind, int code = 0) { return Failure{TransportError{kind, code}}; }

class ScriptedClient final : public HTTPClient {
public:
    enum class Method { get, head };

    struct Request {
        std::string url;
        HTTPHeaders headers;
        Method method = Method::get;
    };

    // Answers for an address, given out in order whatever the method; the last one repeats. An address without a
    // script answers 404.
    void script(const std::string& url, std::vector<HTTPResult> answers) {
        const std::lock_guard guard(lock_);
        scripts_[url] = std::deque<HTTPResult>(answers.begin(), answers.end());
    }

    // Runs inside every request, before it is answered, on the requesting thread and with no lock of the client
    // held (so it may block, or call back into the code under test). Set it before the requests start.
    void onRequest(std::function<void(const std::string&)> hook) {
        const std::lock_guard guard(lock_);
        hook_ = std::move(hook);
    }

    // Each request waits (up to `limit`) until `count` requests have been open at once before answering, so that
    // requests a caller lets overlap really do.
    void holdUntilOpen(int count, std::chrono::milliseconds limit) {
        const std::lock_guard guard(lock_);
        holdCount_ = count;
        holdLimit_ = limit;
    }

    // Requests whose address `which` picks stay open until stopAll, then fail as cancelled.
    void stallUntilStopped(std::function<bool(const std::string&)> which) {
        const std::lock_guard guard(lock_);
        stalls_ = std::move(which);
    }

    // Frees the stalled requests; every later request fails as cancelled at once.
    void stopAll() override {
        const std::lock_guard guard(lock_);
        stopped_ = true;
        opened_.notify_all();
    }

    HTTPResult get(const std::string& url, const HTTPHeaders& headers) override {
        return request(url, headers, Method::get);
    }
    HTTPResult head(const std::string& url, const HTTPHeaders& headers) override {
        return request(url, headers, Method::head);
    }

    // Every request so far, in the order they arrived.
    std::vector<Request> requests() const {
        const std::lock_guard guard(lock_);
        return requests_;
    }
    // The addresses of the requests so far, in order.
    std::vector<std::string> urls() const {
        const std::lock_guard guard(lock_);
        std::vector<std::string> urls;
        for (const auto& request : requests_) urls.push_back(request.url);
        return urls;
    }
    // Requests open right now.
    int inFlight() const {
        const std::lock_guard guard(lock_);
        return open_;
    }
    // The most requests that were open at once.
    int maxOpen() const {
        const std::lock_guard guard(lock_);
        return maxOpen_;
    }

private:
    HTTPResult request(const std::string& url, const HTTPHeaders& headers, Method method) {
        HTTPResult result = answer(404);
        std::function<void(const std::string&)> hook;
        {
            std::unique_lock guard(lock_);
            requests_.push_back({url, headers, method});
            ++open_;
            maxOpen_ = std::max(maxOpen_, open_);
            opened_.notify_all();
            // The most open at once, not the number open now: the last to arrive may be done before the others wake.
            if (holdCount_ > 0) opened_.wait_for(guard, holdLimit_, [&] { return maxOpen_ >= holdCount_; });
            if (stalls_ && stalls_(url)) opened_.wait(guard, [&] { return stopped_; });
            if (stopped_) {
                result = failure(TransportErrorKind::cancelled, 42);
            } else if (auto found = scripts_.find(url); found != scripts_.end() && !found->second.empty()) {
                result = found->second.front();
                if (found->second.size() > 1) found->second.pop_front();
            }
            hook = hook_;
        }
        if (hook) hook(url);
        const std::lock_guard guard(lock_);
        --open_;
        return result;
    }

    mutable std::mutex lock_;
    std::condition_variable opened_;
    std::map<std::string, std::deque<HTTPResult>> scripts_;
    std::vector<Request> requests_;
    std::function<void(const std::string&)> hook_;
    std::function<bool(const std::string&)> stalls_;
    bool stopped_ = false;
    int holdCount_ = 0;
    std::chrono::milliseconds holdLimit_{0};
    int open_ = 0;
    int maxOpen_ = 0;
};

}  // namespace quillmere::test_support
