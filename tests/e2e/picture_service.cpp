#include "tests/e2e/picture_service.h"

#include <exception>

namespace e2e {

void TPictureService::Start()
{
    server_.Server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    });
    server_.Start();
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
    requests_.push_back({request.path,
                         {request.params.begin(), request.params.end()},
                         request.target,
                         request.get_header_value("User-Agent")});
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
