#include "platform/http_client.h"

#include <curl/curl.h>

#include <QIODevice>
#include <algorithm>
#include <chrono>
#include <exception>
#include <ostream>

#include "platform/http_anti_freeze.h"
#include "platform/http_client_outcome.h"
#include "platform/http_client_request.h"
#include "platform/http_client_wait.h"
#include "platform/http_wire_url.h"

// Write either takes the whole block or throws; there is no partial result for OnBodyData to
// handle.
class THttpClient::TSink {
public:
    virtual ~TSink() = default;
    virtual void Write(const char* data, std::size_t size) = 0;
};

namespace {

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
    // A function-local static is initialised once, even with several threads, and keeps the
    // result, so after a failed start each later client throws as well.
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
        // A short write counts as a failure too, since the rest of the block would otherwise be
        // lost.
        if (out_.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size))
            throw EHttpError("Cannot write the received data: " + out_.errorString().toStdString());
    }

private:
    QIODevice& out_;
};

bool IsRedirect(long code) { return code >= 300 && code <= 399; }

// Everything the callbacks of one transfer share.
struct TTransfer {
    TTransfer(THttpClient& c, THttpClient::TSink& s, std::int64_t max) : client(c), sink(s), maxBodyBytes(max) {}

    THttpClient& client;
    THttpClient::TSink& sink;
    CURL* easy = nullptr;
    std::int64_t maxBodyBytes;
    std::uint64_t bytesReceived = 0;  // headers and body: any of it is data
    std::int64_t bodyBytes = 0;
    TTransferOutcome outcome;

    long ResponseCode() const
    {
        // Stays 0 while no response has arrived.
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
        t.outcome.headerLineTooLong = true;
        return 0;
    }
    if (line.rfind("HTTP/", 0) == 0) {
        t.outcome.statusLine = line;
        return length;
    }
    if (!line.empty())
        return length;
    // The end of one response's headers: the body that follows is the one
    // the caller gets only when the status is a success; redirect and
    // interim responses announce nothing.
    if (!IsSuccessStatus(t.ResponseCode()))
        return length;
    curl_off_t announced = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    t.bodyBytes = 0;
    if (announced > t.maxBodyBytes) {
        t.outcome.failure = std::make_exception_ptr(EHttpError(BodyTooLong(t.maxBodyBytes)));
        return 0;
    }
    try {
        if (t.client.OnWorkBegin)
            t.client.OnWorkBegin(t.client, TWorkMode::wmRead, announced > 0 ? announced : 0);
    } catch (...) {
        t.outcome.failure = std::current_exception();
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
    if (!IsSuccessStatus(code)) {
        t.outcome.refusedStatus = code;
        return 0;  // ends the transfer before anything reaches the caller
    }
    if (static_cast<std::int64_t>(length) > t.maxBodyBytes - t.bodyBytes) {
        // Nothing of the piece that would pass the bound is kept.
        t.outcome.failure = std::make_exception_ptr(EHttpError(BodyTooLong(t.maxBodyBytes)));
        return 0;
    }
    try {
        t.sink.Write(data, length);
        t.bodyBytes += static_cast<std::int64_t>(length);
        if (t.client.OnWork)
            t.client.OnWork(t.client, TWorkMode::wmRead, t.bodyBytes);
    } catch (...) {
        t.outcome.failure = std::current_exception();
        return 0;
    }
    return length;
}

void CheckMulti(CURLMcode result)
{
    if (result != CURLM_OK)
        throw EHttpError(std::string("HTTP library failed during the transfer: ") + curl_multi_strerror(result));
}

// One easy handle in its own multi handle, removed and freed on every exit.
class TMultiTransfer {
public:
    explicit TMultiTransfer(CURL* easy) : easy_(easy), multi_(curl_multi_init())
    {
        if (multi_ == nullptr)
            throw EHttpError("HTTP library cannot start a transfer");
        const CURLMcode added = curl_multi_add_handle(multi_, easy_);
        if (added != CURLM_OK) {
            curl_multi_cleanup(multi_);
            CheckMulti(added);
        }
    }
    ~TMultiTransfer()
    {
        curl_multi_remove_handle(multi_, easy_);
        curl_multi_cleanup(multi_);
    }
    TMultiTransfer(const TMultiTransfer&) = delete;
    TMultiTransfer& operator=(const TMultiTransfer&) = delete;

    // Moves what the network has; false once the transfer has ended.
    bool Perform()
    {
        int running = 0;
        CheckMulti(curl_multi_perform(multi_, &running));
        return running > 0;
    }
    void Poll(std::chrono::milliseconds wait)
    {
        CheckMulti(curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr));
    }

    // The result of the finished transfer.
    CURLcode Result() const
    {
        int left = 0;
        // Valid once no transfer is running. Other messages are skipped; if none reports this
        // handle, the answer is CURLE_OK and Transfer's status check decides.
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_)
                return msg->data.result;
        return CURLE_OK;
    }

private:
    CURL* easy_;
    CURLM* multi_;
};

// The transfer as its wait sees it, on the steady clock.
class TNetworkWait final : public TWaitedTransfer {
public:
    TNetworkWait(TMultiTransfer& transfer, const TTransfer& t, const TAntiFreeze* antiFreeze)
        : transfer_(transfer), t_(t), antiFreeze_(antiFreeze) {}

    bool Advance(std::chrono::milliseconds wait) override
    {
        transfer_.Poll(wait);
        return transfer_.Perform();
    }
    std::uint64_t Received() const override { return t_.bytesReceived; }
    void ServeEvents() override { antiFreeze_->Process(); }
    TWaitClock::time_point Now() const override { return TWaitClock::now(); }

private:
    TMultiTransfer& transfer_;
    const TTransfer& t_;
    const TAntiFreeze* antiFreeze_;
};

TWaitRules WaitRulesOf(const THttpClient& client)
{
    const bool serving = client.AntiFreeze != nullptr && client.AntiFreeze->Active;
    const int longestWaitMs = serving ? std::max(1, client.AntiFreeze->IdleTimeOut) : kQuietPollMs;
    return TWaitRules{
        std::chrono::milliseconds(client.ReadTimeout),
        static_cast<std::uint64_t>(std::max(0, client.LowSpeedBytes)),
        std::chrono::milliseconds(longestWaitMs),
        serving,
        std::chrono::milliseconds(std::min(kBusyPumpGapMs, longestWaitMs)),
    };
}

void CheckShare(CURLSHcode result, CURLSH* share)
{
    if (result == CURLSHE_OK)
        return;
    curl_share_cleanup(share);
    throw EHttpError(std::string("HTTP library cannot share the connection data: ") + curl_share_strerror(result));
}

}  // namespace

THttpClient::THttpClient()
{
    EnsureCurlInitialised();
    CURLSH* share = curl_share_init();
    if (share == nullptr)
        throw EHttpError("HTTP library cannot start");
    for (const curl_lock_data data : {CURL_LOCK_DATA_COOKIE, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION})
        CheckShare(curl_share_setopt(share, CURLSHOPT_SHARE, data), share);
    share_ = share;
}

// Curl refuses to free a share that a handle still uses, so no transfer of this client may be
// under way.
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
    TTransfer t(*this, sink, maxBodyBytes);
    char errorText[CURL_ERROR_SIZE] = {};
    TRequestSetup setup;
    setup.wireUrl = WireUrl(url);
    setup.allowedProtocols = kAllowedProtocols;
    setup.share = static_cast<CURLSH*>(share_);
    setup.accept = Accept;
    setup.contentType = ContentType;
    setup.userAgent = UserAgent;
    setup.followRedirects = HandleRedirects;
    setup.maxRedirects = RedirectMaximum;
    setup.errorBuffer = errorText;
    setup.onHeaderLine = &OnHeaderLine;
    setup.onBodyData = &OnBodyData;
    setup.callbackContext = &t;
    const TCurlRequest request(setup);
    t.easy = request.Easy();

    {
        TMultiTransfer transfer(request.Easy());
        TNetworkWait wait(transfer, t, AntiFreeze);
        if (transfer.Perform())
            t.outcome.waitEnd = WaitForTransfer(wait, WaitRulesOf(*this));
        if (t.outcome.waitEnd == TWaitEnd::Ended)
            t.outcome.result = transfer.Result();
    }
    t.outcome.errorText = errorText;
    t.outcome.responseCode = t.ResponseCode();
    RaiseForOutcome(t.outcome, *this);
}
