/*
 * Answers HTTP GET requests on a loopback port from content held in memory and records what was
 * asked. Start binds the port and runs the server on a thread of its own, while the calling thread
 * fills in pages and files and reads the record. One mutex guards this shared state. Start has to
 * come before addresses are built, because the port is 0 until then.
 */
#include "tests/e2e/picture_service.h"

#include <chrono>
#include <stdexcept>

namespace e2e {

TPictureService::~TPictureService()
{
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

void TPictureService::Start()
{
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("no free port on 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Returns once the server runs, so that neither a first request nor an early destructor meets
    // one still starting.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TPictureService::SetResultsPage(int start, std::string html)
{
    std::lock_guard lock(mutex_);
    pages_[start] = std::move(html);
}

void TPictureService::SetFile(const std::string& path, std::string body, std::string contentType)
{
    std::lock_guard lock(mutex_);
    files_[path] = {std::move(body), std::move(contentType)};
}

std::vector<TPictureService::TRequest> TPictureService::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void TPictureService::Handle(const httplib::Request& request, httplib::Response& response)
{
    std::lock_guard lock(mutex_);
    // Recorded before the answer is chosen, so requests that end in a 404 are in the record too.
    requests_.push_back({request.path,
                         {request.params.begin(), request.params.end()},
                         request.target,
                         request.get_header_value("User-Agent")});
    // This path never reaches files_, so a missing or unknown start falls through to the 404.
    if (request.path == "/images") {
        const auto start = request.params.find("start");
        if (start != request.params.end()) {
            try {
                const auto page = pages_.find(std::stoi(start->second));
                if (page != pages_.end()) {
                    response.set_content(page->second, "text/html");
                    return;
                }
            } catch (const std::exception&) {
                // an offset that is no number has no page
            }
        }
    } else if (const auto file = files_.find(request.path); file != files_.end()) {
        response.set_content(file->second.body, file->second.contentType.c_str());
        return;
    }
    response.status = 404;
    response.set_content("not here", "text/plain");
}

}  // namespace e2e
