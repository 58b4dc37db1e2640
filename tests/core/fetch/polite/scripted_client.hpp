#pragma once

// A fake HTTP client for tests: answers each address from a script, records every request, and
// counts how many requests are open at once.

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

namespace quillmere::testing_support {

// An answer with a text body; the wire-byte count defaults to the body's length.
inline HTTPResult answer(int status, HTTPHeaders headers = {}, const std::string& body = "",
                         std::optional<std::int64_t> wireBytes = std::nullopt) {
    return HTTPResponse(status, std::move(headers), Bytes(body.begin(), body.end()), wireBytes);
}

inline HTTPResult failure(TransportErrorKind kind, int code = 0) { return Failure{TransportError{kind, code}}; }

class ScriptedClient final : public HTTPClient {
public:
    struct Request {
        std::string url;
        HTTPHeaders headers;
    };

    // Answers for an address, given out in order; the last one repeats. An address without a script
    // answers 404.
    void script(const std::string& url, std::vector<HTTPResult> answers) {
        const std::lock_guard guard(lock_);
        scripts_[url] = std::deque<HTTPResult>(answers.begin(), answers.end());
    }

    // Runs inside every request, before it is answered (on the requesting thread).
    void onRequest(std::function<void(const std::string&)> hook) { hook_ = std::move(hook); }

    // Each request waits (up to `limit`) until `count` requests are open at once before answering, so that
    // requests a caller lets overlap really do.
    void holdUntilOpen(int count, std::chrono::milliseconds limit) {
        holdCount_ = count;
        holdLimit_ = limit;
    }

    HTTPResult get(const std::string& url, const HTTPHeaders& headers) override {
        HTTPResult result = answer(404);
        {
            std::unique_lock guard(lock_);
            requests_.push_back({url, headers});
            ++open_;
            maxOpen_ = std::max(maxOpen_, open_);
            opened_.notify_all();
            if (holdCount_ > 0) opened_.wait_for(guard, holdLimit_, [&] { return open_ >= holdCount_; });
            if (auto found = scripts_.find(url); found != scripts_.end() && !found->second.empty()) {
                result = found->second.front();
                if (found->second.size() > 1) found->second.pop_front();
            }
        }
        if (hook_) hook_(url);
        const std::lock_guard guard(lock_);
        --open_;
        return result;
    }

    std::vector<Request> requests() const {
        const std::lock_guard guard(lock_);
        return requests_;
    }
    int maxOpen() const {
        const std::lock_guard guard(lock_);
        return maxOpen_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable opened_;
    std::map<std::string, std::deque<HTTPResult>> scripts_;
    std::vector<Request> requests_;
    std::function<void(const std::string&)> hook_;
    int holdCount_ = 0;
    std::chrono::milliseconds holdLimit_{0};
    int open_ = 0;
    int maxOpen_ = 0;
};

}  // namespace quillmere::testing_support
