#pragma once
// The program's one HTTP client, on libcurl. Every request of the program
// (the notice, every results page, every picture) goes through it with the
// settings below.
//
// Every GET blocks the calling thread until the transfer has ended and
// throws EHttpError on a request option that the HTTP library refuses
// (before anything is sent), a connection failure, a read time-out, a
// transfer slower than LowSpeedBytes per ReadTimeout, a refused address
// (any scheme but http and https, for the first request and for every
// redirect), a response header line longer than MaxLineLength, too many
// redirects, a body that announces or reaches more bytes than the GET's
// bound, or a write into the caller's stream that fails; it throws
// EHttpProtocolError when the final response (after the redirects) has a
// status outside 200..299. An error status never writes anything into the
// caller's stream; a transfer that fails after the body has begun leaves
// the part received in it, never more than the bound.
//
// The request's options are set in http_client_request.h, the wait with
// its time-out and speed floor is http_client_wait.h, and the error that an
// outcome raises is chosen in http_client_outcome.h.
//
// The address goes on the wire as given, but for the few bytes that
// libcurl would refuse or reinterpret (see http_wire_url.h).
//
// Cookies that servers set are kept in memory for the life of the client
// and sent back on later requests. A GET may start inside the event
// processing of another one (the user starts a command during a transfer):
// each transfer has its own curl handles, only the cookie jar, the DNS cache
// and the TLS sessions are shared.
//
// Every transfer has a connection of its own, closed when it ends: a server
// may send more than it announced, and a kept connection would hand those
// bytes to the next request as its answer.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

class QIODevice;
class TAntiFreeze;

class EHttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server answered, but with an error status.
class EHttpProtocolError : public EHttpError {
public:
    EHttpProtocolError(int errorCode, const std::string& message)
        : EHttpError(message), errorCode_(errorCode) {}
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

enum class TWorkMode { wmRead, wmWrite };

class THttpClient {
public:
    class TSink;

    // Sender, direction, the size that the server announced for the body
    // (0 when it runs until the connection closes).
    using TWorkBeginEvent = std::function<void(THttpClient& sender, TWorkMode mode, std::int64_t workCountMax)>;
    // Sender, direction, the bytes of the body moved so far.
    using TWorkEvent = std::function<void(THttpClient& sender, TWorkMode mode, std::int64_t workCount)>;

    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Longest wait for data, in ms, before the transfer fails.
    int ReadTimeout = 120000;
    // Fewest bytes that must arrive in every ReadTimeout of a transfer.
    // Each byte restarts the read time-out, so without this floor a server
    // that drips its answer in would hold the caller for ever.
    int LowSpeedBytes = 1024;
    bool HandleRedirects = true;
    int RedirectMaximum = 15;
    std::string Accept = "text/html, */*";
    std::string ContentType = "text/html";
    std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    // Longest response header line, without its line break.
    int MaxLineLength = 16384;
    // Bounds on a body, by what it is, so that no server can fill the disk
    // or the memory: a picture is written to its file as it arrives (256 MB
    // is far above a picture of the 50 megapixels that the picture loader
    // takes, in any format it reads); a results page and the notice are
    // held in memory whole.
    static constexpr std::int64_t MaxPictureBytes = std::int64_t{256} << 20;
    static constexpr std::int64_t MaxResultsPageBytes = std::int64_t{64} << 20;
    static constexpr std::int64_t MaxNoticeBytes = std::int64_t{1} << 20;
    // Called while the transfer waits; none keeps the caller blocked.
    const TAntiFreeze* AntiFreeze = nullptr;

    TWorkBeginEvent OnWorkBegin;
    TWorkEvent OnWork;

    // The body, byte for byte; at most `maxBodyBytes` of it, or the GET
    // fails. What is held in memory is bounded like a results page unless
    // the caller asks for less; what is written out, like a picture.
    std::string Get(const std::string& url, std::int64_t maxBodyBytes = MaxResultsPageBytes);
    // Writes the body into `out` as it arrives.
    void Get(const std::string& url, std::ostream& out, std::int64_t maxBodyBytes = MaxPictureBytes);
    void Get(const std::string& url, QIODevice& out, std::int64_t maxBodyBytes = MaxPictureBytes);

private:
    void Transfer(const std::string& url, TSink& sink, std::int64_t maxBodyBytes);

    void* share_;  // CURLSH*
};
