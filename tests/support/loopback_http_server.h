#pragma once
// A real HTTP server on 127.0.0.1 at a free port, for tests of code that
// talks HTTP. Register the handlers on Server() first, then Start(); the
// destructor stops the server and joins its thread, so a handler that
// waits must be released before the server goes.

#include <httplib.h>

#include <chrono>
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

}  // namespace testing_support
