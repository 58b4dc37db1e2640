#pragma once

// Loopback servers for the HTTP client's tests: a cpp-httplib server for ordinary answers and a raw socket
// server for answers no well-behaved server library would write. Both listen on 127.0.0.1 only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace quillmere::test_support {

inline std::string gzip(const std::string& plain) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(plain.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(stream.total_out);
    return out;
}

// A cpp-httplib server on an ephemeral loopback port, stopped when it goes out of scope. Handlers that must
// stall wait on `released()`, which the destructor triggers so that no test waits for them.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes,
                            std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                            std::string scheme = "http")
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        if (!server_->is_valid()) throw std::runtime_error("cannot set up the loopback server");
        routes(*server_);
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Stopping only works once the accept loop runs.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        condition_.notify_all();
        server_->stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const { return scheme_ + "://" + hostAndPort() + path; }
    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

    // Blocks a handler until the server shuts down (or the bound passes).
    void stall(std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        condition_.wait_for(lock, bound, [this] { return released_; });
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable condition_;
    bool released_ = false;
};

// Accepts connections on an ephemeral loopback port and hands each, one at a time, to `serve`; the connection is
// closed when `serve` returns. Stops when it goes out of scope.
class LoopbackAcceptor {
public:
    explicit LoopbackAcceptor(std::function<void(int connection)> serve) : serve_(std::move(serve)) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, 8) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { acceptAll(); });
    }
    ~LoopbackAcceptor() {
        stopping_ = true;
        thread_.join();
        ::close(socket_);
    }
    LoopbackAcceptor(const LoopbackAcceptor&) = delete;
    LoopbackAcceptor& operator=(const LoopbackAcceptor&) = delete;

    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    void acceptAll() {
        while (!stopping_) {
            pollfd waiting{socket_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int connection = ::accept(socket_, nullptr, nullptr);
            if (connection < 0) continue;
            serve_(connection);
            ::close(connection);
        }
    }

    std::function<void(int)> serve_;
    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

// Answers every connection with the same bytes, then closes it.
class RawServer {
public:
    explicit RawServer(std::string answer)
        : answer_(std::move(answer)), acceptor_([this](int connection) { serve(connection); }) {}

    std::string url(const std::string& path) const { return "http://" + acceptor_.hostAndPort() + path; }

private:
    void serve(int connection) const {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        std::size_t sent = 0;
        while (sent < answer_.size()) {
            const auto wrote = ::send(connection, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) break;
            sent += static_cast<std::size_t>(wrote);
        }
        ::shutdown(connection, SHUT_RDWR);
    }

    std::string answer_;
    LoopbackAcceptor acceptor_;  // last, so that it stops before the answer goes
};

}  // namespace quillmere::test_support
