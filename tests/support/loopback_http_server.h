#pragma once
// A real HTTP server on 127.0.0.1 at a free port, for tests of code that
// talks HTTP. Register the handlers on Server() first, then Start(); the
// destructor stops the server and joins its thread, so a handler that
// waits must be released before the server goes.

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class TLoopbackHttpServer {
public:
    TLoopbackHttpServer() = default;
    ~TLoopbackHttpServer()
    {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    TLoopbackHttpServer(const TLoopbackHttpServer&) = delete;
    TLoopbackHttpServer& operator=(const TLoopbackHttpServer&) = delete;

    httplib::Server& Server() { return server_; }

    void Start()
    {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("no free port on 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int Port() const { return port_; }
    // "127.0.0.1:port", as a host setting takes it.
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "http://" + HostPort() + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// More than any body bound: a body this long stands for one that never
// ends, yet a client without a bound fails its test after it instead of
// filling the disk or the memory.
inline constexpr std::uint64_t kEndlessBodyBytes = std::uint64_t{1} << 30;

// Answers with `length` bytes of filler, either announced as the body's
// length or sent in chunks with no length. The server stops as soon as
// the client hangs up.
inline void SetFloodContent(httplib::Response& res, std::uint64_t length, bool announced, const std::string& type)
{
    auto block = std::make_shared<std::string>(std::size_t{1} << 16, '\xFF');
    auto send = [block, length](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= length) {
            sink.done();
            return true;
        }
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(block->size(), length - offset));
        return sink.write(block->data(), size);
    };
    if (announced)
        res.set_content_provider(static_cast<std::size_t>(length), type,
                                 [send](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     return send(offset, sink);
                                 });
    else
        res.set_chunked_content_provider(type, send);
}

}  // namespace testing_support
