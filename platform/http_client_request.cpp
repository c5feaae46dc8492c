/*
 * Builds one libcurl easy handle from a TRequestSetup: the header list first, then the handle,
 * then its options through Set, which throws at the first refusal. libcurl copies the strings but
 * keeps bare pointers to the header list, the error buffer and the callback context, so these must
 * stay alive until the transfer is over.
 */
#include "platform/http_client_request.h"

#include "platform/http_client.h"

template <typename TValue>
void TCurlRequest::Set(CURLoption option, const char* name, TValue value)
{
    // The call is variadic and converts nothing, so a numeric option must arrive as a long; hence
    // 1L and the cast of the HTTP version below.
    const CURLcode result = curl_easy_setopt(easy_.get(), option, value);
    if (result != CURLE_OK)
        throw EHttpError(std::string("HTTP library refused the option ") + name + ": " + curl_easy_strerror(result));
}

void TCurlRequest::AppendHeader(const std::string& header)
{
    curl_slist* grown = curl_slist_append(headers_.get(), header.c_str());
    if (grown == nullptr)
        throw EHttpError("HTTP library cannot build the request");
    // Appending to a list that isn't empty returns the same head, so reset alone would free the
    // list just extended. On failure above, headers_ still owns the old list.
    headers_.release();
    headers_.reset(grown);
}

TCurlRequest::TCurlRequest(const TRequestSetup& setup)
{
    AppendHeader("Accept: " + setup.accept);
    AppendHeader("Content-Type: " + setup.contentType);
    easy_.reset(curl_easy_init());
    if (!easy_)
        throw EHttpError("HTTP library cannot start a transfer");

    Set(CURLOPT_PROTOCOLS_STR, "PROTOCOLS_STR", setup.allowedProtocols.c_str());
    Set(CURLOPT_REDIR_PROTOCOLS_STR, "REDIR_PROTOCOLS_STR", setup.allowedProtocols.c_str());
    Set(CURLOPT_URL, "URL", setup.wireUrl.c_str());
    Set(CURLOPT_PATH_AS_IS, "PATH_AS_IS", 1L);  // "./" and "../" stay as built
    Set(CURLOPT_SHARE, "SHARE", setup.share);
    Set(CURLOPT_COOKIEFILE, "COOKIEFILE", "");  // the in-memory cookie engine
    Set(CURLOPT_FOLLOWLOCATION, "FOLLOWLOCATION", setup.followRedirects ? 1L : 0L);
    Set(CURLOPT_MAXREDIRS, "MAXREDIRS", setup.maxRedirects);
    Set(CURLOPT_HTTP_VERSION, "HTTP_VERSION", static_cast<long>(CURL_HTTP_VERSION_1_1));
    Set(CURLOPT_USERAGENT, "USERAGENT", setup.userAgent.c_str());
    Set(CURLOPT_HTTPHEADER, "HTTPHEADER", headers_.get());
    // No proxy, whatever the environment says.
    Set(CURLOPT_PROXY, "PROXY", "");
    Set(CURLOPT_NOPROXY, "NOPROXY", "*");
    Set(CURLOPT_FORBID_REUSE, "FORBID_REUSE", 1L);
    // Keeps libcurl from using signals, which act on the whole process.
    Set(CURLOPT_NOSIGNAL, "NOSIGNAL", 1L);
    Set(CURLOPT_ERRORBUFFER, "ERRORBUFFER", setup.errorBuffer);
    Set(CURLOPT_HEADERFUNCTION, "HEADERFUNCTION", setup.onHeaderLine);
    Set(CURLOPT_HEADERDATA, "HEADERDATA", setup.callbackContext);
    Set(CURLOPT_WRITEFUNCTION, "WRITEFUNCTION", setup.onBodyData);
    Set(CURLOPT_WRITEDATA, "WRITEDATA", setup.callbackContext);
}
