#pragma once
// The web as the program sees it in the desktop test: the picture search
// service with its results pages, the picture servers and the notice file,
// all on one real HTTP server on 127.0.0.1.

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class TPictureService {
public:
    TPictureService() = default;
    ~TPictureService();
    TPictureService(const TPictureService&) = delete;
    TPictureService& operator=(const TPictureService&) = delete;

    // Binds a free port; the content can be filled in afterwards, because the
    // pages name the server's own address.
    void Start();
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "http://" + HostPort() + path; }

    // The results page that "/images?...&start=<start>&..." returns.
    void SetResultsPage(int start, std::string html);
    // Any other path; every path not set answers 404.
    void SetFile(const std::string& path, std::string body, std::string contentType);

    struct TRequest {
        std::string path;
        std::multimap<std::string, std::string> query;
        std::string target;  // path and query as the client sent them
        std::string userAgent;
    };
    std::vector<TRequest> Requests() const;

private:
    void Handle(const httplib::Request& request, httplib::Response& response);

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<int, std::string> pages_;
    struct TFile {
        std::string body;
        std::string contentType;
    };
    std::map<std::string, TFile> files_;
    std::vector<TRequest> requests_;
};

}  // namespace e2e
