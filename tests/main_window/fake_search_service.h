#pragma once
// The picture search service and the picture servers, played by one real
// HTTP server on 127.0.0.1 for the window's search tests. "/images" answers
// with the results page set for its "start" parameter; every other path
// with the handler routed to it; anything else gets 404. Every request is
// logged, so a test can tell what the window asked for and in which order.

#include <QByteArray>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback_http_server.h"

namespace window_testing {

class TFakeSearchService {
public:
    using THandler = std::function<void(const httplib::Request&, httplib::Response&)>;

    TFakeSearchService()
    {
        server_.Server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            THandler handler;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(req.path);
                const auto route = routes_.find(req.path);
                if (route != routes_.end()) {
                    handler = route->second;
                } else if (req.path == "/images") {
                    targets_.push_back(req.target);
                    const int start = std::stoi(req.get_param_value("start"));
                    starts_.push_back(start);
                    const auto page = pages_.find(start);
                    if (page != pages_.end())
                        res.set_content(page->second, "text/html");
                    else
                        res.status = 404;
                    return;
                } else {
                    res.status = 404;
                    return;
                }
            }
            handler(req, res);  // outside the lock: a handler may wait
        });
        server_.Start();
    }

    std::string Url(const std::string& path) const { return server_.Url(path); }
    std::string HostPort() const { return server_.HostPort(); }

    void Page(int start, const std::string& html)
    {
        std::lock_guard lock(mutex_);
        pages_[start] = html;
    }
    void Route(const std::string& path, THandler handler)
    {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(handler);
    }
    // 200 with these bytes.
    void Route(const std::string& path, const QByteArray& body)
    {
        Route(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body.toStdString(), "application/octet-stream");
        });
    }

    // The paths of all requests, in order.
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // The paths of the requests for anything but results pages, in order.
    std::vector<std::string> OtherRequests()
    {
        std::lock_guard lock(mutex_);
        std::vector<std::string> others;
        for (const std::string& path : requests_)
            if (path != "/images")
                others.push_back(path);
        return others;
    }
    // The whole targets of the results page requests, and their starts.
    std::vector<std::string> Targets()
    {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    std::vector<int> Starts()
    {
        std::lock_guard lock(mutex_);
        return starts_;
    }

private:
    std::mutex mutex_;
    std::map<int, std::string> pages_;
    std::map<std::string, THandler> routes_;
    std::vector<std::string> requests_;
    std::vector<std::string> targets_;
    std::vector<int> starts_;
    testing_support::TLoopbackHttpServer server_;  // last: stops before the rest goes
};

// A results page: each address in an "imgurl=...&imgrefurl" pair, as the
// service writes them (the marks in mixed case, as the service may), and a
// link to the next page when there is one.
inline std::string ResultsPage(const std::vector<std::string>& addresses, const std::string& next = "")
{
    std::string html = "<html><body>";
    int n = 0;
    for (const std::string& address : addresses) {
        const char* mark = (n++ % 2) ? "ImgUrl=" : "imgurl=";
        const char* end = (n % 3) ? "&imgrefurl=" : "&IMGREFURL=";
        html += "<a href=\"/imgres?" + std::string(mark) + address + end + "http://ref.example/" +
                std::to_string(n) + "&h=10&w=10\">x</a>\n";
    }
    if (!next.empty())
        html += "<a href=\"/images?q=x&start=" + next + "&sa=N\">Next</a>";
    return html + "</body></html>";
}

}  // namespace window_testing
