#include "platform/http_client.h"

#include <curl/curl.h>

#include <QIODevice>
#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <ostream>

#include "platform/http_anti_freeze.h"
#include "platform/http_wire_url.h"

class THttpClient::TSink {
public:
    virtual ~TSink() = default;
    virtual void Write(const char* data, std::size_t size) = 0;
};

namespace {

using TClock = std::chrono::steady_clock;

// Only these may be fetched, first and after every redirect, so no page can
// make the program read a local file or speak another protocol.
constexpr const char* kAllowedProtocols = "http,https";

// Wait between checks of the read time-out when no anti-freeze asks for less.
constexpr int kQuietPollMs = 1000;

// While data flows, events are served no more often than this: serving
// them after every packet cost a fast transfer about a third of its speed,
// and a window that answers within 20 ms still feels immediate.
constexpr int kBusyPumpGapMs = 20;

std::string BodyTooLong(std::int64_t maxBodyBytes)
{
    return "Response body longer than " + std::to_string(maxBodyBytes) + " bytes.";
}

void EnsureCurlInitialised()
{
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK)
        throw EHttpError(std::string("HTTP library cannot start: ") + curl_easy_strerror(result));
}

class TStringSink final : public THttpClient::TSink {
public:
    explicit TStringSink(std::int64_t maxBodyBytes) : maxBodyBytes_(static_cast<std::size_t>(maxBodyBytes)) {}
    std::string body;
    void Write(const char* data, std::size_t size) override
    {
        // Growing copies the body, and the old and the new copy are both
        // resident meanwhile: near the bound that is twice what it allows.
        // A long body gets room for all the bound allows at once; the pages
        // that nothing is written to are never touched and cost nothing.
        if (body.size() + size > body.capacity() && body.size() + size > kStepwiseGrowthBytes)
            body.reserve(std::max(body.size() + size, maxBodyBytes_));
        body.append(data, size);
    }

private:
    static constexpr std::size_t kStepwiseGrowthBytes = std::size_t{1} << 20;
    std::size_t maxBodyBytes_;
};

class TStreamSink final : public THttpClient::TSink {
public:
    explicit TStreamSink(std::ostream& out) : out_(out) {}
    void Write(const char* data, std::size_t size) override
    {
        out_.write(data, static_cast<std::streamsize>(size));
        if (!out_)
            throw EHttpError("Cannot write the received data");
    }

private:
    std::ostream& out_;
};

class TDeviceSink final : public THttpClient::TSink {
public:
    explicit TDeviceSink(QIODevice& out) : out_(out) {}
    void Write(const char* data, std::size_t size) override
    {
        if (out_.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size))
            throw EHttpError("Cannot write the received data: " + out_.errorString().toStdString());
    }

private:
    QIODevice& out_;
};

bool IsSuccess(long code) { return code >= 200 && code <= 299; }
bool IsRedirect(long code) { return code >= 300 && code <= 399; }

// Everything the callbacks of one transfer share.
struct TTransfer {
    TTransfer(THttpClient& c, THttpClient::TSink& s, CURL* e, std::int64_t max)
        : client(c), sink(s), easy(e), maxBodyBytes(max) {}

    THttpClient& client;
    THttpClient::TSink& sink;
    CURL* easy;
    std::int64_t maxBodyBytes;
    std::uint64_t bytesReceived = 0;  // headers and body: any of it is data
    std::int64_t bodyBytes = 0;
    std::string statusLine;
    bool headerLineTooLong = false;
    long refusedStatus = 0;  // error status seen when the body began
    std::exception_ptr failure;

    long ResponseCode() const
    {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
};

std::string WithoutLineBreak(const char* data, std::size_t size)
{
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* context)
{
    auto& t = *static_cast<TTransfer*>(context);
    const std::size_t length = size * count;
    t.bytesReceived += length;
    const std::string line = WithoutLineBreak(data, length);
    if (line.size() > static_cast<std::size_t>(t.client.MaxLineLength)) {
        t.headerLineTooLong = true;
        return 0;
    }
    if (line.rfind("HTTP/", 0) == 0) {
        t.statusLine = line;
        return length;
    }
    if (!line.empty())
        return length;
    // The end of one response's headers: the body that follows is the one
    // the caller gets only when the status is a success; redirect and
    // interim responses announce nothing.
    if (!IsSuccess(t.ResponseCode()))
        return length;
    curl_off_t announced = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    t.bodyBytes = 0;
    if (announced > t.maxBodyBytes) {
        t.failure = std::make_exception_ptr(EHttpError(BodyTooLong(t.maxBodyBytes)));
        return 0;
    }
    try {
        if (t.client.OnWorkBegin)
            t.client.OnWorkBegin(t.client, TWorkMode::wmRead, announced > 0 ? announced : 0);
    } catch (...) {
        t.failure = std::current_exception();
        return 0;
    }
    return length;
}

std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* context)
{
    auto& t = *static_cast<TTransfer*>(context);
    const std::size_t length = size * count;
    t.bytesReceived += length;
    const long code = t.ResponseCode();
    if (IsRedirect(code))
        return length;  // the body of a redirect that is not followed
    if (!IsSuccess(code)) {
        t.refusedStatus = code;
        return 0;  // ends the transfer before anything reaches the caller
    }
    if (static_cast<std::int64_t>(length) > t.maxBodyBytes - t.bodyBytes) {
        // Nothing of the piece that would pass the bound is kept.
        t.failure = std::make_exception_ptr(EHttpError(BodyTooLong(t.maxBodyBytes)));
        return 0;
    }
    try {
        t.sink.Write(data, length);
        t.bodyBytes += static_cast<std::int64_t>(length);
        if (t.client.OnWork)
            t.client.OnWork(t.client, TWorkMode::wmRead, t.bodyBytes);
    } catch (...) {
        t.failure = std::current_exception();
        return 0;
    }
    return length;
}

struct TEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct THeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One easy handle in its own multi handle, removed and freed on every exit.
class TMultiTransfer {
public:
    explicit TMultiTransfer(CURL* easy) : easy_(easy), multi_(curl_multi_init())
    {
        if (multi_ == nullptr)
            throw EHttpError("HTTP library cannot start a transfer");
        curl_multi_add_handle(multi_, easy_);
    }
    ~TMultiTransfer()
    {
        curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
    }
    TMultiTransfer(const TMultiTransfer&) = delete;
    TMultiTransfer& operator=(const TMultiTransfer&) = delete;

    CURLM* Multi() const { return multi_; }

    // The result of the finished transfer.
    CURLcode Result() const
    {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_)
                return msg->data.result;
        return CURLE_OK;
    }

private:
    CURL* easy_;
    CURLM* multi_;
};

}  // namespace

THttpClient::THttpClient()
{
    EnsureCurlInitialised();
    CURLSH* share = curl_share_init();
    if (share == nullptr)
        throw EHttpError("HTTP library cannot start");
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    share_ = share;
}

THttpClient::~THttpClient() { curl_share_cleanup(static_cast<CURLSH*>(share_)); }

std::string THttpClient::Get(const std::string& url, std::int64_t maxBodyBytes)
{
    TStringSink sink(maxBodyBytes);
    Transfer(url, sink, maxBodyBytes);
    return std::move(sink.body);
}

void THttpClient::Get(const std::string& url, std::ostream& out, std::int64_t maxBodyBytes)
{
    TStreamSink sink(out);
    Transfer(url, sink, maxBodyBytes);
}

void THttpClient::Get(const std::string& url, QIODevice& out, std::int64_t maxBodyBytes)
{
    TDeviceSink sink(out);
    Transfer(url, sink, maxBodyBytes);
}

void THttpClient::Transfer(const std::string& url, TSink& sink, std::int64_t maxBodyBytes)
{
    std::unique_ptr<CURL, TEasyDeleter> easy(curl_easy_init());
    if (!easy)
        throw EHttpError("HTTP library cannot start a transfer");
    CURL* h = easy.get();

    std::unique_ptr<curl_slist, THeaderListDeleter> headers;
    for (const std::string& header : {"Accept: " + Accept, "Content-Type: " + ContentType}) {
        curl_slist* grown = curl_slist_append(headers.get(), header.c_str());
        if (grown == nullptr)
            throw EHttpError("HTTP library cannot build the request");
        headers.release();
        headers.reset(grown);
    }

    TTransfer t(*this, sink, h, maxBodyBytes);
    char errorText[CURL_ERROR_SIZE] = {};

    const std::string wireUrl = WireUrl(url);
    curl_easy_setopt(h, CURLOPT_URL, wireUrl.c_str());
    curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);  // "./" and "../" stay as built
    curl_easy_setopt(h, CURLOPT_SHARE, static_cast<CURLSH*>(share_));
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");  // the in-memory cookie engine
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, HandleRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(RedirectMaximum));
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_USERAGENT, UserAgent.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // No proxy, whatever the environment says.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBodyData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);

    bool timedOut = false;
    bool tooSlow = false;
    CURLcode result = CURLE_OK;
    {
        TMultiTransfer transfer(h);
        const bool pumping = AntiFreeze != nullptr && AntiFreeze->Active;
        const int pollMs = pumping ? std::max(1, AntiFreeze->IdleTimeOut) : kQuietPollMs;
        const auto pumpGap = std::chrono::milliseconds(std::min(kBusyPumpGapMs, pollMs));
        auto lastPump = TClock::now();
        int running = 0;
        curl_multi_perform(transfer.Multi(), &running);
        std::uint64_t seen = t.bytesReceived;
        // Time spent processing events is not counted as waiting: the
        // socket is not read then, and a command started meanwhile may run
        // for long before this transfer gets its turn again.
        TClock::duration idle{};
        // The current span of ReadTimeout for the speed floor, counted the
        // same way, and the bytes seen when it began.
        TClock::duration span{};
        std::uint64_t spanStart = seen;
        const auto timeout = std::chrono::milliseconds(ReadTimeout);
        while (running > 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timeout - std::max(idle, span));
            if (pumping)  // the events are served within IdleTimeOut of the last time
                left = std::min(left, std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::milliseconds(pollMs) - (TClock::now() - lastPump)));
            const int waitMs = static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, pollMs));
            const auto before = TClock::now();
            curl_multi_poll(transfer.Multi(), nullptr, 0, waitMs, nullptr);
            curl_multi_perform(transfer.Multi(), &running);
            const auto waited = TClock::now() - before;
            span += waited;
            if (t.bytesReceived != seen) {
                seen = t.bytesReceived;
                idle = {};
            } else {
                idle += waited;
            }
            if (running == 0)
                break;
            if (idle >= timeout) {
                timedOut = true;
                break;
            }
            if (span >= timeout) {
                if (seen - spanStart < static_cast<std::uint64_t>(std::max(0, LowSpeedBytes))) {
                    tooSlow = true;
                    break;
                }
                span = {};
                spanStart = seen;
            }
            if (pumping && TClock::now() - lastPump >= pumpGap) {
                AntiFreeze->Process();
                lastPump = TClock::now();
            }
        }
        if (!timedOut && !tooSlow)
            result = transfer.Result();
    }

    if (t.failure)
        std::rethrow_exception(t.failure);
    if (t.headerLineTooLong)
        throw EHttpError("Response header line longer than " + std::to_string(MaxLineLength) + " characters");
    if (t.refusedStatus != 0)
        throw EHttpProtocolError(static_cast<int>(t.refusedStatus), t.statusLine);
    if (timedOut)
        throw EHttpError("Read timed out.");
    if (tooSlow)
        throw EHttpError("Transfer too slow: fewer than " + std::to_string(LowSpeedBytes) + " bytes in " +
                         std::to_string(ReadTimeout) + " ms.");
    if (result != CURLE_OK) {
        std::string message = curl_easy_strerror(result);
        if (errorText[0] != '\0')
            message += std::string(": ") + errorText;
        throw EHttpError(message);
    }
    const long code = t.ResponseCode();
    if (!IsSuccess(code))
        throw EHttpProtocolError(static_cast<int>(code), t.statusLine.empty() ? "HTTP error " + std::to_string(code) : t.statusLine);
}
