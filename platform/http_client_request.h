#pragma once
// One request's libcurl handle with all of its options set. Every option's
// result is checked: an option that the library refuses fails the request
// before anything is fetched, naming the option, so that a library that
// cannot keep to a restriction (the http and https schemes only, no proxy)
// never makes a request without it.

#include <curl/curl.h>

#include <memory>
#include <string>

struct TRequestSetup {
    std::string wireUrl;
    // The schemes that may be fetched, first and after every redirect.
    std::string allowedProtocols;
    CURLSH* share = nullptr;
    std::string accept;
    std::string contentType;
    std::string userAgent;
    bool followRedirects = true;
    long maxRedirects = 0;
    char* errorBuffer = nullptr;  // CURL_ERROR_SIZE bytes
    curl_write_callback onHeaderLine = nullptr;
    curl_write_callback onBodyData = nullptr;
    void* callbackContext = nullptr;
};

class TCurlRequest {
public:
    // Throws EHttpError when the handle cannot be made or an option is refused.
    explicit TCurlRequest(const TRequestSetup& setup);
    CURL* Easy() const { return easy_.get(); }

private:
    struct TEasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct THeaderListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    template <typename TValue>
    void Set(CURLoption option, const char* name, TValue value);
    void AppendHeader(const std::string& header);

    // The header list outlives the handle that points to it.
    std::unique_ptr<curl_slist, THeaderListDeleter> headers_;
    std::unique_ptr<CURL, TEasyDeleter> easy_;
};
