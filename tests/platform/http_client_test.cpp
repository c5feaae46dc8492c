/*
 * Drives THttpClient against a loopback HTTP server whose routes each produce one kind of answer:
 * plain, chunked, redirected, stalled, oversized or malformed. The fixture registers the routes,
 * starts the server and hands every test a fresh client; a test then requests a path and checks
 * the body, the exception or the work events. Handlers run on the server's threads, so what they
 * share with the test goes through a gate, a record behind a mutex or an atomic counter. Stalled
 * routes block on the gate until the test opens it, teardown does, or the wait runs out.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/http_anti_freeze.h"
#include "platform/http_client.h"
#include "platform/http_client_request.h"
#include "tests/support/loopback_http_server.h"

namespace {

using testing_support::TLoopbackHttpServer;

// A door that a server handler waits at until the test opens it; never
// longer than a few seconds, so a broken test fails instead of hanging.
class TGate {
public:
    // Sets the flag under the mutex, so a waiter cannot miss the change between testing it and
    // going to sleep. The gate stays open: later waits return at once, and a second call, such as
    // the one in teardown after a test has already opened it, changes nothing.
    void Open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    bool IsOpen()
    {
        std::lock_guard lock(mutex_);
        return open_;
    }
    // Returns true once the gate is open and false after ten seconds. The predicate covers both
    // spurious wake-ups and a gate opened before the wait began. The route handlers ignore the
    // result, so an expired wait lets them carry on and finish.
    bool Wait()
    {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// What the server saw of the last request.
struct TSeenRequest {
    // Guards the fields below, which a handler writes on a server thread and the test reads on its
    // own. Tests lock it too, even after their request has returned.
    std::mutex mutex;
    // A multimap keeps repeated headers apart, so a test can count duplicates; the comparator
    // ignores case, as header names do.
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
    std::string version;
    // Filled in by the "/wire/" handler directly, not by Record.
    std::string target;

    void Record(const httplib::Request& req)
    {
        std::lock_guard lock(mutex);
        headers = req.headers;
        version = req.version;
    }
};

// Builds the same bytes for the same size, so the handler and the test can each make their own
// copy and compare. The i / 251 term breaks the 256-byte period that i * 7 alone would have: byte
// 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1. A block lost or repeated at a multiple of 256
// therefore shows up.
std::string Binary(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return data;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = server.Server();
        // Mixed line ends and two bytes that are not valid UTF-8 make any newline or character-set
        // conversion in the client visible.
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("line one\r\nline two\n\x80\xff end", "text/plain");
        });
        s.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Binary(300000), "application/octet-stream");
        });
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                [](std::size_t offset, httplib::DataSink& sink) {
                    // The provider is called again with the offset moved on by what it wrote: five
                    // parts of 1000 bytes at offsets 0 to 4000, then done() at 5000 to end the
                    // body.
                    if (offset < 5000) {
                        const std::string part = Binary(5000).substr(offset, 1000);
                        sink.write(part.data(), part.size());
                    } else {
                        sink.done();
                    }
                    return true;
                });
        });
        // The number in the path is how many redirects are still to come: "/hop/2" leads to
        // "/hop/1", then to "/hop/0", which answers.
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("landed", "text/plain");
            else
                res.set_redirect("/hop/" + std::to_string(left - 1));
        });
        s.Get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=abc123; Path=/");
            res.set_content("set", "text/plain");
        });
        // The cookie and the redirect travel in the same response, so the client has to store the
        // one before it follows the other.
        s.Get("/redirect-setting-cookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "hop=yes; Path=/");
            res.set_redirect("/show-cookie");
        });
        s.Get("/show-cookie", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        s.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++echoes;
            seen.Record(req);
            res.set_content("ok", "text/plain");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page body", "text/html");
        });
        s.Get("/redirect-to-404", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/status/404");
        });
        // The number is the length of the whole header line without its line end. "X-Long: " takes
        // 8 characters, so 16384 gives a value of 16376. A number below 8 would wrap around in the
        // unsigned subtraction.
        s.Get(R"(/header-line/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t line = std::stoul(req.matches[1]);
            res.set_header("X-Long", std::string(line - std::string("X-Long: ").size(), 'h'));
            res.set_content("long header", "text/plain");
        });
        s.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/redirect-to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/x.jpg");
        });
        s.Get("/stall-before-headers", [this](const httplib::Request&, httplib::Response& res) {
            release.Wait();
            res.set_content("late", "text/plain");
        });
        s.Get("/stall-in-body", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The first call sends 10 of the 1000 bytes announced. The second call, at
                    // offset 10, blocks on the gate and then returns false, which breaks the
                    // transfer off instead of completing it.
                    if (offset == 0) {
                        sink.write("0123456789", 10);
                        return true;
                    }
                    release.Wait();
                    return false;
                });
        });
        s.Get("/overlong", [](const httplib::Request&, httplib::Response& res) {
            // Ten bytes announced, then more on the same connection, shaped
            // like an answer to whatever is asked next.
            res.set_content_provider(10, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                const std::string more = "0123456789HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nsmuggled";
                sink.write(more.data(), more.size());
                return true;
            });
        });
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // One byte at a time, for as long as anybody listens.
            res.set_chunked_content_provider("application/octet-stream",
                [this](std::size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    // Stops when the gate opens or when the write fails because the client has
                    // gone. With the sleep above, the body grows by at most about 100 bytes a
                    // second.
                    return !release.IsOpen() && sink.write("x", 1);
                });
        });
        s.Get(R"(/flood/(\d+)/(announced|chunked))", [](const httplib::Request& req, httplib::Response& res) {
            testing_support::SetFloodContent(res, std::stoull(req.matches[1]), req.matches[2] == "announced",
                                             "application/octet-stream");
        });
        s.Get(R"(/wire/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seen.mutex);
            // The target is taken as it stood on the request line; the decoded path would hide how
            // the client had encoded it.
            seen.target = req.target;
            res.set_content("ok", "text/plain");
        });
        // Comes after all routes are registered, so the handler table is not changed while
        // requests are being served.
        server.Start();
    }
    // Lets handlers still blocked on the gate finish now; otherwise shutting the server down could
    // have to wait for their ten seconds to pass.
    void TearDown() override { release.Open(); }

    std::string Url(const std::string& path) const { return server.Url(path); }

    // Members are destroyed in reverse order, so the client goes first, then the server, and only
    // then the gate, record and counter that the handlers reach through the captured this. Keep
    // the server declared below them.
    TGate release;
    TSeenRequest seen;
    // Counts requests that reached "/echo", so a test can prove that none was sent.
    std::atomic<int> echoes{0};
    TLoopbackHttpServer server;
    THttpClient client;
};

TEST_F(HttpClientTest, TextBodyComesBackByteForByte)
{
    EXPECT_EQ(client.Get(Url("/text")), "line one\r\nline two\n\x80\xff end");
}

TEST_F(HttpClientTest, BodyIntoAFileStreamAndADeviceWithWorkEvents)
{
    const std::string expected = Binary(300000);
    QTemporaryDir dir;
    const std::string viaStream = dir.filePath("stream.bin").toStdString();
    std::vector<std::int64_t> begins, counts;
    // One call is expected per transfer, with the announced length as its maximum. Both callbacks
    // stay installed for the second download below, so the recorded values are checked before that
    // starts.
    client.OnWorkBegin = [&](THttpClient& sender, TWorkMode mode, std::int64_t max) {
        EXPECT_EQ(&sender, &client);
        EXPECT_EQ(mode, TWorkMode::wmRead);
        begins.push_back(max);
    };
    client.OnWork = [&](THttpClient&, TWorkMode, std::int64_t count) { counts.push_back(count); };
    {
        // The inner block closes the stream, which flushes it, before the file is read back.
        std::ofstream out(viaStream, std::ios::binary);
        client.Get(Url("/binary"), out);
    }
    std::ifstream in(viaStream, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);
    ASSERT_EQ(begins, std::vector<std::int64_t>{300000});
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 300000);
    // The counts are running totals, not the sizes of single pieces: they may not fall, and the
    // last equals the body's length.
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));

    QFile file(dir.filePath("device.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    client.Get(Url("/binary"), file);
    // Closing writes out what the device still buffers, and reopening starts reading from the
    // first byte.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);
}

// A chunked answer carries no Content-Length, so the maximum reported at the beginning is 0, while
// the running count still ends at the true 5000.
TEST_F(HttpClientTest, BodyOfUnannouncedLengthBeginsAtZero)
{
    std::vector<std::int64_t> begins, counts;
    client.OnWorkBegin = [&](THttpClient&, TWorkMode, std::int64_t max) { begins.push_back(max); };
    client.OnWork = [&](THttpClient&, TWorkMode, std::int64_t count) { counts.push_back(count); };
    EXPECT_EQ(client.Get(Url("/chunked")), Binary(5000));
    EXPECT_EQ(begins, std::vector<std::int64_t>{0});
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 5000);
}

TEST_F(HttpClientTest, FollowsFifteenRedirectsAndRefusesSixteen)
{
    EXPECT_EQ(client.Get(Url("/hop/15")), "landed");
    std::ostringstream out;
    EXPECT_THROW(client.Get(Url("/hop/16"), out), EHttpError);
    // Neither the bodies of the redirects passed on the way nor that of the refused one may leak
    // into the caller's stream.
    EXPECT_EQ(out.str(), "");
}

TEST_F(HttpClientTest, CookiesAreSentBackForTheClientsLife)
{
    EXPECT_EQ(client.Get(Url("/show-cookie")), "");
    client.Get(Url("/set-cookie"));
    EXPECT_EQ(client.Get(Url("/show-cookie")), "session=abc123");
    EXPECT_EQ(client.Get(Url("/show-cookie")), "session=abc123");
    // A cookie set on a redirect goes with the request that follows it.
    const std::string afterRedirect = client.Get(Url("/redirect-setting-cookie"));
    EXPECT_NE(afterRedirect.find("hop=yes"), std::string::npos) << afterRedirect;
    EXPECT_NE(afterRedirect.find("session=abc123"), std::string::npos) << afterRedirect;

    // A second client starts without cookies, which shows that they belong to the client object
    // and not to the process.
    THttpClient other;
    EXPECT_EQ(other.Get(Url("/show-cookie")), "");
}

TEST_F(HttpClientTest, SendsTheFixedHeadersOverHttp11WithoutProxyOrAuthentication)
{
    // A proxy named by the environment must not be used: this one does not
    // exist, so the request would fail through it.
    struct TProxyEnvironment {
        // Empty when the variable was not set at all. The destructor needs that distinction to
        // choose between restoring a value, even a blank one, and removing the variable. Doing it
        // in a destructor also covers an early exit, as the environment is shared by the whole
        // process.
        std::optional<std::string> saved;
        TProxyEnvironment()
        {
            if (const char* old = std::getenv("http_proxy"))
                saved = old;
            setenv("http_proxy", "http://127.0.0.1:9", 1);
        }
        ~TProxyEnvironment()
        {
            if (saved)
                setenv("http_proxy", saved->c_str(), 1);
            else
                unsetenv("http_proxy");
        }
    };
    std::string body;
    {
        TProxyEnvironment proxy;
        EXPECT_NO_THROW(body = client.Get(Url("/echo")));
    }
    EXPECT_EQ(body, "ok");

    std::lock_guard lock(seen.mutex);
    // Gives a marker for a missing header, so that it cannot be confused with one sent with an
    // empty value.
    auto header = [&](const std::string& name) {
        auto it = seen.headers.find(name);
        return it == seen.headers.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(header("Accept"), "text/html, */*");
    EXPECT_EQ(header("Content-Type"), "text/html");
    EXPECT_EQ(header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(header("Authorization"), "<none>");
    EXPECT_EQ(header("Proxy-Authorization"), "<none>");
    // libcurl adds an Accept header of its own unless it is replaced. The lookup above shows just
    // one match, so a duplicate would be noticed only by counting.
    EXPECT_EQ(seen.headers.count("Accept"), 1u);
    EXPECT_EQ(seen.version, "HTTP/1.1");
}

TEST_F(HttpClientTest, AddressGoesOnTheWireAsBuilt)
{
    // Only what libcurl would refuse or reinterpret is percent-encoded:
    // blanks and other control bytes, bytes above 127, and "#".
    const std::string built =
        "/wire/red+++car/a b#c%zz%41&\xc3\xa9\"<>{}|\\^`[]'!$()*,;=:@~/../x/./y?q=1 2&r=#s&t=\x7f\t.jpg";
    // Existing percent signs stay as they are, whether or not they start a valid escape: "%zz" and
    // "%41" are neither encoded again nor decoded. The "/../" and "/./" segments must survive too,
    // as libcurl would otherwise collapse them.
    const std::string onTheWire =
        "/wire/red+++car/a%20b%23c%zz%41&%C3%A9\"<>{}|\\^`[]'!$()*,;=:@~/../x/./y?q=1%202&r=%23s&t=%7F%09.jpg";
    EXPECT_EQ(client.Get(Url(built)), "ok");
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.target, onTheWire);
}

TEST_F(HttpClientTest, ErrorStatusRaisesAndWritesNothing)
{
    struct Case { std::string path; int code; } cases[] = {
        {"/status/404", 404}, {"/status/500", 500}, {"/redirect-to-404", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        bool workBegan = false;
        // Replaced for every case, because the previous lambda refers to a flag whose loop
        // iteration has ended.
        client.OnWorkBegin = [&](THttpClient&, TWorkMode, std::int64_t) { workBegan = true; };
        std::ostringstream out;
        try {
            client.Get(Url(c.path), out);
            ADD_FAILURE() << "no error";
        } catch (const EHttpProtocolError& e) {
            // For the redirected case this has to be the status of the final response, 404, not
            // that of the redirect leading to it.
            EXPECT_EQ(e.ErrorCode(), c.code);
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.code)), std::string::npos) << e.what();
        }
        EXPECT_EQ(out.str(), "");
        EXPECT_FALSE(workBegan);
        EXPECT_THROW(client.Get(Url(c.path)), EHttpProtocolError);
    }
}

TEST_F(HttpClientTest, StalledServerTimesOutKeepingWhatArrived)
{
    // Has to expire well before the gate's ten seconds; after that the handler would send its
    // answer and the request would succeed.
    client.ReadTimeout = 300;
    EXPECT_THROW(client.Get(Url("/stall-before-headers")), EHttpError);
    std::ostringstream out;
    EXPECT_THROW(client.Get(Url("/stall-in-body"), out), EHttpError);
    // A time-out in mid-body does not take back the ten bytes already written to the caller's
    // stream.
    EXPECT_EQ(out.str(), "0123456789");
}

TEST_F(HttpClientTest, DataDrippingInFailsAfterAReadTimeoutBelowTheFloor)
{
    // Every byte restarts the read time-out; the floor of LowSpeedBytes per
    // ReadTimeout ends the transfer all the same, keeping what arrived.
    client.ReadTimeout = 300;
    std::ostringstream out;
    try {
        client.Get(Url("/trickle"), out);
        ADD_FAILURE() << "no error";
    } catch (const EHttpProtocolError& e) {
        ADD_FAILURE() << e.what();
    } catch (const EHttpError& e) {
        EXPECT_NE(std::string(e.what()).find("too slow"), std::string::npos) << e.what();
    }
    EXPECT_GT(out.str().size(), 0u);
    EXPECT_EQ(out.str(), std::string(out.str().size(), 'x'));
    // Also limits how long the transfer ran: at one byte per 10 ms or slower, 1024 bytes would
    // take more than ten seconds.
    EXPECT_LT(out.str().size(), 1024u);
}

TEST_F(HttpClientTest, BytesBeyondTheAnnouncedLengthNeverReachTheNextRequest)
{
    EXPECT_EQ(client.Get(Url("/overlong")), "0123456789");
    // Uses the same client straight after the overlong answer. Had the surplus bytes been read as
    // the next response, this would return "smuggled".
    EXPECT_EQ(client.Get(Url("/text")), "line one\r\nline two\n\x80\xff end");
}

TEST_F(HttpClientTest, BodyPastItsBoundFailsKeepingNoMoreThanTheBound)
{
    // The bound is inclusive: a body of exactly 100000 bytes passes and one of 100001 fails. Each
    // size comes announced and chunked, since the excess can be known from the header in one case
    // and only by counting in the other.
    constexpr std::int64_t kBound = 100000;
    const std::string endless = std::to_string(testing_support::kEndlessBodyBytes);
    struct Case {
        std::string path;
        bool fits;
    } cases[] = {
        {"/flood/100000/announced", true},
        {"/flood/100000/chunked", true},
        {"/flood/100001/announced", false},
        {"/flood/100001/chunked", false},
        {"/flood/" + endless + "/chunked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::ostringstream out;
        std::string held;
        if (c.fits) {
            // Both forms of Get take the bound, the one returning a string and the one writing to
            // a stream, and both must deliver the same bytes.
            EXPECT_NO_THROW(held = client.Get(Url(c.path), kBound));
            EXPECT_NO_THROW(client.Get(Url(c.path), out, kBound));
            EXPECT_EQ(held.size(), static_cast<std::size_t>(kBound));
            EXPECT_EQ(out.str(), held);
            continue;
        }
        try {
            client.Get(Url(c.path), out, kBound);
            ADD_FAILURE() << "no error";
        } catch (const EHttpProtocolError& e) {
            ADD_FAILURE() << e.what();
        } catch (const EHttpError& e) {
            EXPECT_NE(std::string(e.what()).find("longer than 100000 bytes"), std::string::npos) << e.what();
        }
        // Not an equality: a body announced as too long can be turned down before any of it is
        // written.
        EXPECT_LE(out.str().size(), static_cast<std::size_t>(kBound));
        EXPECT_THROW(client.Get(Url(c.path), kBound), EHttpError);
    }
}

TEST_F(HttpClientTest, WriteIntoTheCallersFileThatFailsEndsTheTransfer)
{
    // Every write into /dev/full fails as on a full disk.
    QFile full("/dev/full");
    // Unbuffered, so that each write reaches the device and its error comes back from that write
    // rather than from a later flush.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full: " << full.errorString().toStdString();
    try {
        client.Get(Url("/binary"), full);
        ADD_FAILURE() << "no error";
    } catch (const EHttpError& e) {
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
    }
    // A file stream has a buffer of its own, but 300000 bytes are far more than it usually holds,
    // so the failure surfaces during the transfer and not at closing.
    std::ofstream stream("/dev/full", std::ios::binary);
    EXPECT_THROW(client.Get(Url("/binary"), stream), EHttpError);
}

TEST_F(HttpClientTest, HeaderLineLongerThanTheLimitIsAnError)
{
    // The two sizes straddle the limit: a line of 16384 characters is accepted and one character
    // more is refused.
    EXPECT_EQ(client.Get(Url("/header-line/16384")), "long header");
    std::ostringstream out;
    EXPECT_THROW(client.Get(Url("/header-line/16385"), out), EHttpError);
    EXPECT_EQ(out.str(), "");
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched)
{
    // The first four name a foreign scheme outright. The last two start at an http address and are
    // sent to one by a redirect, so the restriction has to hold for the followed address as well.
    const std::string refused[] = {
        "file:///etc/hostname", "ftp://127.0.0.1/x.jpg", "gopher://127.0.0.1/", "dict://127.0.0.1/x",
        Url("/redirect-to-file"), Url("/redirect-to-ftp"),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // Refused like a connection failure, before any response exists.
        std::ostringstream out;
        try {
            client.Get(url, out);
            ADD_FAILURE() << "fetched";
        } catch (const EHttpProtocolError& e) {
            ADD_FAILURE() << "got as far as a response: " << e.what();
        } catch (const EHttpError&) {
        }
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(HttpClientTest, AnOptionTheLibraryRefusesFailsTheRequestBeforeItIsMade)
{
    // libcurl refuses a redirect limit below -1 (-1 means none).
    client.RedirectMaximum = -2;
    try {
        client.Get(Url("/echo"));
        ADD_FAILURE() << "fetched";
    } catch (const EHttpError& e) {
        EXPECT_NE(std::string(e.what()).find("refused the option MAXREDIRS"), std::string::npos) << e.what();
    }
    // The bad option must stop the request before it leaves, not merely make it fail afterwards.
    EXPECT_EQ(echoes, 0);

    // A library that cannot restrict the schemes to the ones asked for
    // makes no request handle at all.
    char errorText[CURL_ERROR_SIZE] = {};
    TRequestSetup setup;
    setup.wireUrl = Url("/echo");
    // libcurl rejects the whole list when it contains a scheme it does not know, even though the
    // other two are valid.
    setup.allowedProtocols = "http,https,no-such-scheme";
    // libcurl keeps this pointer and writes its error text there, so the array is declared first
    // and outlives the request that uses it.
    setup.errorBuffer = errorText;
    try {
        TCurlRequest request(setup);
        ADD_FAILURE() << "options taken";
    } catch (const EHttpError& e) {
        EXPECT_NE(std::string(e.what()).find("refused the option PROTOCOLS_STR"), std::string::npos) << e.what();
    }
}

TEST_F(HttpClientTest, ConnectionFailureRaises)
{
    TLoopbackHttpServer closed;
    closed.Start();
    const std::string url = closed.Url("/text");
    // Starting the server and stopping it again yields a port on this machine where nothing should
    // be listening any more. The address is taken beforehand, while the port is known.
    closed.Server().stop();
    EXPECT_THROW(client.Get(url), EHttpError);
    // Names under ".invalid" are reserved and do not resolve, so this covers a failed name lookup
    // beside the refused connection above.
    EXPECT_THROW(client.Get("http://vistagrab.invalid/mirador.txt"), EHttpError);
}

// Returns the one application object Qt allows per process, creating it on first use if nobody
// else has. QCoreApplication keeps references to argc and argv, so they are static and last as
// long as it does.
QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

TEST_F(HttpClientTest, AntiFreezeProcessesEventsWhileTheServerIsSilent)
{
    Application();
    TAntiFreeze antiFreeze;
    client.AntiFreeze = &antiFreeze;
    // The server answers only once the user-interface thread has handled
    // an event posted before the request; a client that blocks without
    // processing events would see the wait expire.
    std::string inner;
    QTimer::singleShot(0, [&] {
        // A command started during the transfer uses the same client.
        inner = client.Get(Url("/text"));
        // Opened only after the inner request has finished, so that request runs entirely while
        // the outer one is still waiting for its headers. This is what proves that one client can
        // serve nested calls.
        release.Open();
    });
    EXPECT_EQ(client.Get(Url("/stall-before-headers")), "late");
    EXPECT_EQ(inner, "line one\r\nline two\n\x80\xff end");
}

TEST_F(HttpClientTest, InactiveAntiFreezeProcessesNothing)
{
    Application();
    TAntiFreeze antiFreeze;
    antiFreeze.Active = false;
    client.AntiFreeze = &antiFreeze;
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    EXPECT_EQ(client.Get(Url("/text")).substr(0, 8), "line one");
    // The timer was due at once, so it would have fired had the transfer processed any events. The
    // explicit call below then runs it, which shows that it had been pending all along.
    EXPECT_FALSE(handled);
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
}

}  // namespace
