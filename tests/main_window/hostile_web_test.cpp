// Searches against servers that misbehave: transfers that break off, run
// too long, drip in, loop, never end or are no HTTP at all; a huge results
// page; pictures whose headers announce gigapixels; keywords folders that
// cannot be written or whose disk is full. The window must report each the
// way it reports any failure and lose nothing that it had.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

#include "main_window/form_main.h"
#include "picture_show/transition_view.h"
#include "tests/main_window/fake_search_service.h"
#include "tests/main_window/window_fixture.h"
#include "tests/support/allocation_hooks.h"
#include "tests/support/resident_memory.h"
#include "tests/support/small_tmpfs.h"

namespace {

using namespace window_testing;
using testing_support::kEndlessBodyBytes;
using testing_support::ResidentSizeIsMeaningful;
using testing_support::SetFloodContent;
using testing_support::TResidentGrowth;

constexpr qint64 kMegabyte = qint64{1} << 20;
// The most that a picture body or a results page may hold.
constexpr qint64 kPictureBound = 256 * kMegabyte;
// What a bounded transfer may add to the resident memory, whatever it is sent.
constexpr long long kMemoryHeadroom = 100 * kMegabyte;

// Encodes a picture of one colour in memory and returns the bytes of the file. The colour follows
// from the size, with qRgb keeping the low 8 bits of each part: 40 x 30 gives red 360 & 255 = 104
// and green 150. Tests can so tell pictures apart by their bytes as well as by their width.
QByteArray Picture(const char* format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(width * 9, height * 5, 77));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A JPEG of noise, so that most of its bytes are scan data.
QByteArray NoisyJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The products are unsigned and wrap modulo 2^32, which scatters the bits of neighbouring
    // pixels. A flat picture would compress to little more than its headers, and a cut at two
    // thirds could then fall before the scan data.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, static_cast<QRgb>((x * 2654435761u) ^ (y * 40503u)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// A real JPEG whose frame header is made to announce 65535 x 65535 pixels.
QByteArray GiantJpeg()
{
    QByteArray bytes = Picture("JPG", 16, 16);
    // FF C0 marks the frame header of a baseline JPEG.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    // An empty result means that the encoder wrote no baseline frame; the test asserts on that
    // before it serves the picture.
    if (frame < 0)
        return {};
    // Counted from the marker: two bytes of marker, two of segment length and one of sample
    // precision, so the height lies at 5 and 6 and the width at 7 and 8. FF FF in both makes each
    // 65535.
    for (int i = 5; i <= 8; ++i)
        bytes[frame + i] = '\xFF';  // height, then width, big-endian
    return bytes;
}

// A BMP header announcing 65535 x 65535 pixels of 24 bits, with a few bytes.
QByteArray GiantBmp()
{
    // A file header of 14 bytes and an info header of 40, then 64 bytes where the pixels would be.
    // Fields not set below stay zero, which for the compression field means uncompressed.
    QByteArray bytes(54 + 64, '\0');
    // Writes the low `size` bytes of the value, lowest first, as BMP stores its numbers: put(10,
    // 54, 4) gives 36 00 00 00.
    auto put = [&](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size is the true one, 118 bytes, so that the width and height alone are out of
    // proportion.
    put(2, static_cast<quint32>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 65535, 4);
    put(22, 65535, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return bytes;
}

// A file that cannot be opened gives the text <missing>, which keeps it apart from an empty file
// when a comparison fails.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Answers every connection with whatever `answer` writes for the request's
// path, then closes it: for replies that are no HTTP.
class TRawServer {
public:
    using TAnswer = std::function<void(int socket, const std::string& path)>;

    // Leaves the port at zero when binding, so the system picks a free one, and reads it back with
    // getsockname. The thread starts last because Serve uses the listener at once.
    explicit TRawServer(TAnswer answer) : answer_(std::move(answer))
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no listening socket on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TRawServer()
    {
        // The flag has to be set before the join, or Serve would not end. It is noticed after a
        // poll of at most 20 ms, or once the answer in hand is written. The listener is closed
        // last, when no thread can still be polling it.
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    // The serving thread holds this object's address, so the server must stay where it was built.
    TRawServer(const TRawServer&) = delete;
    TRawServer& operator=(const TRawServer&) = delete;

    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "http://" + HostPort() + path; }

    static void Send(int socket, const std::string& data)
    {
        // send may take a part of the data, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns writing to a connection that the client has closed into an error; the
        // SIGPIPE sent otherwise would end the test program. After an error the rest is dropped,
        // as a client may well hang up in the middle of garbage.
        for (std::size_t sent = 0; sent < data.size();) {
            const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

private:
    // Takes one connection at a time on the server's own thread, so a slow answer holds up the
    // next client.
    void Serve()
    {
        while (!stop_) {
            // Waits for a client in short turns so that stop_ is looked at again every 20 ms; a
            // blocking accept would keep the destructor waiting in its join.
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0)
                continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0)
                continue;
            // The request is read before the answer is written, because closing a socket with
            // unread input can reset the connection and cost the client the reply.
            answer_(connection, RequestPath(connection));
            close(connection);
        }
    }
    // Returns what stands between the first two spaces of the request: "GET /noise.jpg HTTP/1.1"
    // gives "/noise.jpg". Reading stops at the blank line after the headers, at a closed
    // connection or after 5 seconds of silence, and whatever has come by then is parsed.
    static std::string RequestPath(int connection)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 5000) <= 0)
                break;
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t begin = request.find(' ');
        // With no space at all, begin + 1 wraps round to 0 and this search fails too, so the
        // result is the empty path.
        const std::size_t end = request.find(' ', begin + 1);
        return begin == std::string::npos || end == std::string::npos ? "" : request.substr(begin + 1, end - begin - 1);
    }

    TAnswer answer_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the thread that destroys the server and read by the serving one, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Replies that are no HTTP, by path; noise for any other path.
void AnswerGarbage(int socket, const std::string& path)
{
    std::string reply;
    // rfind from position 0 can match nowhere but at the start, so the .jpg endings that the tests
    // add make no difference.
    if (path.rfind("/status-line", 0) == 0) {
        reply = "HTTP/1.1 two hundred OK\r\nContent-Length: 5\r\n\r\nhello";
    } else if (path.rfind("/negative-length", 0) == 0) {
        reply = "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nhello";
    } else if (path.rfind("/endless-header", 0) == 0) {
        // About 4.3 MB of well-formed header lines follow, and the blank line that would end them
        // does not come before the connection closes.
        reply = "HTTP/1.1 200 OK\r\n";
        for (int i = 0; i < 200000; ++i)
            reply += "X-Filler-" + std::to_string(i) + ": yes\r\n";
    } else {
        // Bytes like a TLS record, then noise with line breaks in it.
        reply = std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11);
        for (int i = 0; i < 65536; ++i)
            reply += static_cast<char>((i * 131 + i / 7) & 0xFF);
    }
    TRawServer::Send(socket, reply);
}

// Sets the form before two local servers: `web` speaks HTTP and `garbage` does not. A test
// registers its routes and pages first and then calls Search. It reads statuses, files and message
// boxes straight after that returns, so the click has to carry the whole search through.
class HostileWeb : public ::testing::Test {
protected:
    using THandler = TFakeSearchService::THandler;

    void SetUp() override
    {
        Application();
        searchHost.emplace("VISTAGRAB_SEARCH_HOST", web.HostPort());
        form = std::make_unique<TFormMain>(folder.ProgramFile());
        form->TransitionView1->SetStep(100);
        form->TransitionView1->SetDelay(0);
        QObject::connect(form.get(), &TFormMain::StatusChanged, [this](const QString& text) { statuses << text; });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        // Ends a drip that is still being sent, which would otherwise go on until its write fails.
        stopDripping = true;
        // The transition needs events to finish, so they are processed here until it is idle,
        // before the form is destroyed. The form is null if SetUp ended early.
        while (form && form->TransitionView2->Busy())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    void Page(int start, const std::string& html) { web.Page(start, html); }
    void Route(const std::string& path, THandler handler) { web.Route(path, std::move(handler)); }
    void Route(const std::string& path, const QByteArray& body) { web.Route(path, body); }
    std::vector<std::string> Requests() { return web.Requests(); }
    std::string Url(const std::string& path) const { return web.Url(path); }

    void Search(const QString& keywords)
    {
        form->LabeledEditKeyWords->setText(keywords);
        form->BitBtnSearch->click();
    }
    QString Folder(const QString& keywords) const { return folder.Path(keywords); }
    // The status shown right after the one given.
    QString StatusAfter(const QString& status) const
    {
        const qsizetype at = statuses.indexOf(status);
        return at >= 0 && at + 1 < statuses.size() ? statuses[at + 1] : QStringLiteral("<none>");
    }
    qsizetype MemoLineCount() const
    {
        // Lines are counted as breaks plus one, so the empty memo needs its own case, or it would
        // count as one line.
        const QString text = form->Memo1->toPlainText();
        return text.isEmpty() ? 0 : text.count(QLatin1Char('\n')) + 1;
    }

    // Declared before `web`, and so destroyed after it: the drip handler, which runs on the
    // server's side, reads this flag.
    std::atomic<bool> stopDripping{false};
    TFakeSearchService web;
    TRawServer garbage{AnswerGarbage};
    std::optional<TScopedEnvironment> searchHost;  // once the server runs
    // Names ending in .invalid are reserved and do not resolve, so a request to this host reaches
    // no real server.
    TScopedEnvironment noticeHost{"VISTAGRAB_NOTICE_HOST", "vistagrab.invalid"};
    // Declared before the form, so that the folder is still there while the form is destroyed.
    TProgramFolder folder;
    std::unique_ptr<TFormMain> form;
    QStringList statuses;
    TMessageBoxWatcher boxes;
};

TEST_F(HostileWeb, BrokenTransfersAreDownloadErrorsAndTheSearchGoesOn)
{
    const QByteArray whole = Picture("JPG", 40, 30);
    const QByteArray last = Picture("JPG", 12, 9);
    // 1000 bytes announced, the connection closed after the first 300.
    Route("/pics/cut.jpg", [whole](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "image/jpeg", [whole](std::size_t, std::size_t, httplib::DataSink& sink) {
            sink.write(whole.constData(), 300);
            return false;
        });
    });
    Route("/pics/loop.jpg", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/pics/loop.jpg"); });
    // One byte every 20 ms, for ever: each byte restarts the read time-out.
    Route("/pics/drip.jpg", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("image/jpeg", [this](std::size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The flag is looked at before each byte; returning false makes the server give up the
            // transfer.
            return !stopDripping && sink.write("\xFF", 1);
        });
    });
    Route("/pics/last.jpg", last);
    form->IdHTTP1.ReadTimeout = 500;  // the drip ends after half a second

    // The sizes are ranges because the length of the drip depends on timing: half a second at 20
    // ms a byte is about 25 bytes. Replies that bring no usable body must still leave an empty
    // file behind.
    struct Case {
        std::string address;
        QString name;
        qint64 lowestSize, highestSize;  // of the file left behind
    } cases[] = {
        {Url("/pics/cut.jpg"), "cut.jpg", 300, 300},
        {Url("/pics/loop.jpg"), "loop.jpg", 0, 0},
        {Url("/pics/drip.jpg"), "drip.jpg", 1, 1023},
        {garbage.Url("/noise.jpg"), "noise.jpg", 0, 0},
        {garbage.Url("/status-line.jpg"), "status-line.jpg", 0, 0},
        {garbage.Url("/negative-length.jpg"), "negative-length.jpg", 0, 0},
        {garbage.Url("/endless-header.jpg"), "endless-header.jpg", 0, 0},
    };
    std::vector<std::string> addresses;
    for (const Case& c : cases)
        addresses.push_back(c.address);
    // A good picture after all the broken ones shows that the search went on to the end.
    addresses.push_back(Url("/pics/last.jpg"));
    Page(0, ResultsPage(addresses));
    Search("broken");

    const QString dir = Folder("broken");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(StatusAfter("downloading " + dir + "/" + c.name), "Download Error");
        const QFileInfo left(dir + "/" + c.name);
        EXPECT_TRUE(left.isFile());
        EXPECT_GE(left.size(), c.lowestSize);
        EXPECT_LE(left.size(), c.highestSize);
    }
    EXPECT_EQ(FileBytes(dir + "/cut.jpg"), whole.left(300));
    EXPECT_EQ(FileBytes(dir + "/last.jpg"), last);
    EXPECT_EQ(StatusAfter("downloading " + dir + "/last.jpg"), "download done " + dir + "/last.jpg");
    // Seven broken addresses and the good one: failed downloads count as well.
    EXPECT_EQ(form->StatusText(), "Done.8 Image Urls.");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    // The redirect loop was followed 15 times, then given up.
    const auto all = Requests();
    // The first request and the 15 redirects followed make 16.
    EXPECT_EQ(std::count(all.begin(), all.end(), "/pics/loop.jpg"), 16);
    // Of the pictures served here, last.jpg alone is 12 wide.
    EXPECT_EQ(form->TransitionView1->Picture().Width(), 12);
}

TEST_F(HostileWeb, TheCutPictureIsShownAsFarAsItCame)
{
    // What arrived of a JPEG before the break is shown, the rest grey;
    // the file stays as it came.
    const QByteArray whole = NoisyJpeg(40, 30);
    Route("/pics/cut.jpg", [whole](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(static_cast<std::size_t>(whole.size()), "image/jpeg",
            [whole](std::size_t, std::size_t, httplib::DataSink& sink) {
                // The full length is announced but two thirds are sent, and returning false then
                // breaks off the connection. The division rounds down here exactly as in the check
                // of the file below.
                sink.write(whole.constData(), static_cast<std::size_t>(whole.size()) * 2 / 3);
                return false;
            });
    });
    Page(0, ResultsPage({Url("/pics/cut.jpg")}));
    Search("cut");
    EXPECT_EQ(StatusAfter("downloading " + Folder("cut") + "/cut.jpg"), "Download Error");
    EXPECT_EQ(FileBytes(Folder("cut") + "/cut.jpg"), whole.left(whole.size() * 2 / 3));
    // The size stands in the frame header, well before the cut, so the picture keeps its full
    // measure though its lower rows are missing.
    EXPECT_EQ(form->TransitionView1->Picture().Width(), 40);
    EXPECT_EQ(form->TransitionView1->Picture().Height(), 30);
}

TEST_F(HostileWeb, BodyLongerThanAnnouncedKeepsTheAnnouncedBytesOnly)
{
    const QByteArray picture = Picture("BMP", 10, 10);
    const QByteArray next = Picture("BMP", 7, 5);
    // The length of the picture announced, then 100 KB more on the same
    // connection, which must not be read as the answer to the next request.
    Route("/pics/long.bmp", [picture](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(static_cast<std::size_t>(picture.size()), "image/bmp",
            [picture](std::size_t, std::size_t, httplib::DataSink& sink) {
                // The provider writes past the length it was set up with, so the surplus goes out
                // right behind the body.
                const std::string more = picture.toStdString() + std::string(100000, 'Z');
                sink.write(more.data(), more.size());
                return true;
            });
    });
    Route("/pics/next.bmp", next);
    Page(0, ResultsPage({Url("/pics/long.bmp"), Url("/pics/next.bmp")}));
    Search("long");

    const QString dir = Folder("long");
    EXPECT_EQ(FileBytes(dir + "/long.bmp"), picture);
    EXPECT_EQ(StatusAfter("downloading " + dir + "/long.bmp"), "download done " + dir + "/long.bmp");
    EXPECT_EQ(FileBytes(dir + "/next.bmp"), next);
    EXPECT_EQ(form->StatusText(), "Done.2 Image Urls.");
    // The width of next.bmp, which was therefore decoded from its own bytes and not from the
    // surplus.
    EXPECT_EQ(form->TransitionView1->Picture().Width(), 7);
}

TEST_F(HostileWeb, ResultsPagesThatFailEndTheSearchWithAMessage)
{
    // The service's page redirects to itself; the other service is no HTTP.
    Route("/images", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/images?start=0"); });
    for (const std::string& host : {web.HostPort(), garbage.HostPort()}) {
        SCOPED_TRACE(host);
        // The watcher gathers texts over the whole test, so they are cleared for the check of one
        // box per search.
        boxes.texts.clear();
        // Set when the form already exists, so the round works only if the host is read anew at
        // each search.
        TScopedEnvironment service("VISTAGRAB_SEARCH_HOST", host);
        Search("pages");
        ASSERT_EQ(boxes.texts.size(), 1);
        // The search stops while fetching its first page: the status does not move on to
        // analysing, no keywords folder is made and no address is listed.
        EXPECT_EQ(form->StatusText(), "Searching the page 0");
        EXPECT_FALSE(QFileInfo(Folder("pages")).exists());
        EXPECT_EQ(MemoLineCount(), 0);
    }
    const auto asked = Requests();
    // All from the first round, one request and 15 redirects; the garbage server keeps no record
    // of what it was asked.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/images"), 16);
}

TEST_F(HostileWeb, FiftyMegabyteResultsPageIsReadInOnePass)
{
    // Millions of "start=" keys share one "&" at the far end, the layout
    // that costs a search from each key to that "&" hours to read.
    const QByteArray first = Picture("JPG", 8, 8);
    const QByteArray second = Picture("JPG", 9, 9);
    Route("/pics/first.jpg", first);
    Route("/pics/second.jpg", second);
    std::string page = ResultsPage({Url("/pics/first.jpg")});
    const std::string key = "start=";
    page.reserve(50u << 20);
    // The key is six bytes long, so this makes some 8.7 million copies, with 200 bytes left for
    // the start of the tail.
    while (page.size() < (50u << 20) - 200)
        page += key;
    // The last key now reads "start=10&", the one place in the run where a number follows, so the
    // next page is 10. The second picture stands behind it and is found only if the reading goes
    // past the whole run.
    page += "10&" + ResultsPage({Url("/pics/second.jpg")});
    Page(0, page);
    // The page that the 10 leads to holds no pictures, so the total stays at 2.
    Page(10, ResultsPage({}));
    Search("big");

    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    EXPECT_TRUE(statuses.contains("Analyze the page 10"));
    const QString dir = Folder("big");
    EXPECT_EQ(FileBytes(dir + "/first.jpg"), first);
    EXPECT_EQ(FileBytes(dir + "/second.jpg"), second);
    EXPECT_EQ(form->StatusText(), "Done.2 Image Urls.");
}

TEST_F(HostileWeb, GiganticPictureHeadersAreStoredButNeverDecoded)
{
    const QByteArray ok = Picture("JPG", 14, 11);
    const QByteArray jpeg = GiantJpeg();
    const QByteArray bmp = GiantBmp();
    ASSERT_FALSE(jpeg.isEmpty());
    Route("/pics/ok.jpg", ok);
    Route("/pics/giant.jpg", jpeg);
    Route("/pics/giant.bmp", bmp);
    // The good picture comes first: if either giant were shown after it, the controls would no
    // longer hold the width 14 checked below.
    Page(0, ResultsPage({Url("/pics/ok.jpg"), Url("/pics/giant.jpg"), Url("/pics/giant.bmp")}));

    using namespace allocation_hooks;
    // Records the largest single allocation while the flag is set. It is reset before watching
    // starts and covers both the search and the slide show, but not the checks after them.
    g_largestRequest = 0;
    g_watching = true;
    Search("giant");
    // The slide show of the folder meets the same files.
    form->QuietWait = [](int) {};
    form->SlideShow("giant");
    while (form->TransitionView2->Busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    g_watching = false;

    const QString dir = Folder("giant");
    EXPECT_EQ(FileBytes(dir + "/giant.jpg"), jpeg);
    EXPECT_EQ(FileBytes(dir + "/giant.bmp"), bmp);
    EXPECT_EQ(StatusAfter("downloading " + dir + "/giant.bmp"), "download done " + dir + "/giant.bmp");
    // The slide show ran last, so its closing status has replaced that of the search.
    EXPECT_EQ(form->StatusText(), "End");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    // Both controls still show the one picture of a sane size.
    EXPECT_EQ(form->TransitionView1->Picture().Width(), 14);
    EXPECT_EQ(form->TransitionView2->Picture().Width(), 14);
    // 65535 x 65535 pixels would take 16 GiB; nothing near that was asked.
    EXPECT_LT(g_largestRequest.load(), std::size_t{16} << 20);
}

TEST_F(HostileWeb, KeywordsFolderThatCannotBeWritten)
{
    // Root may write everywhere, so the folder is made impossible the way
    // root is refused too: a file stands where the folder would be.
    const QByteArray picture = Picture("JPG", 6, 6);
    Route("/pics/a.jpg", picture);
    // The same address twice: the second copy must get a name of its own, a0.jpg, which the later
    // half of the test checks.
    Page(0, ResultsPage({Url("/pics/a.jpg"), Url("/pics/a.jpg")}));
    {
        // The inner scope closes the file, and so writes out its buffer, before the search meets
        // it.
        QFile blocker(Folder("blocked"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
    }
    ASSERT_TRUE(QDir().mkdir(Folder("earlier")));
    {
        QFile earlier(Folder("earlier") + "/old.jpg");
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(picture);
    }
    Search("blocked");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Cannot create file")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(Folder("blocked") + "/a.jpg")) << boxes.texts[0].toStdString();
    EXPECT_EQ(FileBytes(Folder("blocked")), "not a folder");
    EXPECT_EQ(FileBytes(Folder("earlier") + "/old.jpg"), picture);
    // The page holds two addresses but one is listed: the search noted the first, failed to create
    // its file and did not reach the second.
    EXPECT_EQ(MemoLineCount(), 1);
    EXPECT_EQ(form->StatusText(), "Analyze the page -1");
    const auto asked = Requests();
    // The file is created before the picture is asked for, so the server saw no request.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/pics/a.jpg"), 0);

    // The folder is there, but the address list cannot be saved in it: the
    // pictures stay, and so does what stands in the list's place.
    boxes.texts.clear();
    // A folder with the list's name stands in the way, an obstacle that holds for root too.
    ASSERT_TRUE(QDir().mkpath(Folder("listless") + "/ImageUrl.txt"));
    Search("listless");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("ImageUrl.txt")) << boxes.texts[0].toStdString();
    const QString dir = Folder("listless");
    EXPECT_EQ(FileBytes(dir + "/a.jpg"), picture);
    EXPECT_EQ(FileBytes(dir + "/a0.jpg"), picture);
    EXPECT_TRUE(QFileInfo(dir + "/ImageUrl.txt").isDir());
    // The two pictures and the folder named ImageUrl.txt. Hidden entries are included so that a
    // leftover of the failed save would be counted.
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
    // The status of the last download remains, because the failed save ended the search before it
    // could report "Done".
    EXPECT_EQ(form->StatusText(), "download done " + dir + "/a0.jpg");
}

TEST_F(HostileWeb, PictureBodiesStopAtTheirBoundAndTheSearchGoesOn)
{
    const QByteArray after = Picture("JPG", 12, 9);
    // One body without a practical end, and two of 300 MB, which is 44 MB past the bound. With the
    // length announced the excess can be known beforehand; without it, only by counting what
    // arrives.
    struct Case {
        std::string path;
        std::uint64_t length;
        bool announced;
    } cases[] = {
        {"/pics/endless.jpg", kEndlessBodyBytes, false},
        {"/pics/huge.jpg", 300 * kMegabyte, true},
        {"/pics/huge-unannounced.jpg", 300 * kMegabyte, false},
    };
    std::vector<std::string> addresses;
    for (const Case& c : cases) {
        // The case is copied into the handler, since the route belongs to the fixture's server and
        // outlives this test body.
        Route(c.path, [c](const httplib::Request&, httplib::Response& res) {
            SetFloodContent(res, c.length, c.announced, "image/jpeg");
        });
        addresses.push_back(Url(c.path));
    }
    Route("/pics/after.jpg", after);
    addresses.push_back(Url("/pics/after.jpg"));
    Page(0, ResultsPage(addresses));

    // Measuring starts right before the search and the peak is taken right after it, so the checks
    // below, which read files, do not count.
    const TResidentGrowth memory;
    Search("flood");
    const long long grown = memory.Peak();

    const QString dir = Folder("flood");
    for (const Case& c : cases) {
        // The slash found by rfind is kept: "/pics/huge.jpg" gives "/huge.jpg", which joins onto
        // the folder as it is.
        const QString path = dir + QString::fromStdString(c.path.substr(c.path.rfind('/')));
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(StatusAfter("downloading " + path), "Download Error");
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_LE(QFileInfo(path).size(), kPictureBound);
    }
    EXPECT_EQ(FileBytes(dir + "/after.jpg"), after);
    // Three floods and the picture after them; the failed ones are counted too.
    EXPECT_EQ(form->StatusText(), "Done.4 Image Urls.");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    if (ResidentSizeIsMeaningful()) {
        EXPECT_LT(grown, kMemoryHeadroom);
    }
}

TEST_F(HostileWeb, ResultsPagesPastTheirBoundEndTheSearchWithAMessage)
{
    // The 50 MB page of an earlier test must be read and the 80 MB here refused, so the bound for
    // results pages has to lie between the two.
    struct Case {
        std::uint64_t length;
        bool announced;
    } cases[] = {{kEndlessBodyBytes, false}, {80 * kMegabyte, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announced ? "announced" : "endless");
        boxes.texts.clear();
        Route("/images", [c](const httplib::Request&, httplib::Response& res) {
            SetFloodContent(res, c.length, c.announced, "text/html");
        });
        // A fresh measure for each round, so that memory kept from the first does not count
        // against the second.
        const TResidentGrowth memory;
        Search("pages");
        const long long grown = memory.Peak();
        EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(" | ").toStdString();
        EXPECT_EQ(form->StatusText(), "Searching the page 0");
        EXPECT_FALSE(QFileInfo(Folder("pages")).exists());
        if (ResidentSizeIsMeaningful()) {
            EXPECT_LT(grown, kMemoryHeadroom);
        }
    }
}

TEST_F(HostileWeb, FullDiskFailsTheDownloadsAndKeepsTheEarlierAddressList)
{
    // The keywords folder is a disk of 3 MB that the endless picture fills;
    // nothing then fits, neither the next picture nor the address list.
    const QString dir = Folder("full");
    ASSERT_TRUE(QDir().mkdir(dir));
    // Mounted before anything is written, because files already in the folder would be hidden
    // beneath the new disk.
    testing_support::TSmallTmpfs disk(dir.toStdString(), 3 * kMegabyte);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Reason();
    const QByteArray earlier = "http://earlier.example/a.jpg\r\n";
    {
        QFile list(dir + "/ImageUrl.txt");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The earlier list goes in while there is still room; the check of the count makes sure
        // that it fitted.
        ASSERT_EQ(list.write(earlier), earlier.size());
    }
    Route("/pics/endless.jpg", [](const httplib::Request&, httplib::Response& res) {
        SetFloodContent(res, kEndlessBodyBytes, false, "image/jpeg");
    });
    Route("/pics/small.jpg", Picture("JPG", 8, 8));
    Page(0, ResultsPage({Url("/pics/endless.jpg"), Url("/pics/small.jpg")}));
    Search("full");

    EXPECT_EQ(StatusAfter("downloading " + dir + "/endless.jpg"), "Download Error");
    EXPECT_EQ(StatusAfter("downloading " + dir + "/small.jpg"), "Download Error");
    // The one box is about the address list. Failed downloads show in the status and raise none.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.join(" | ").contains(dir + "/ImageUrl.txt")) << boxes.texts.join(" | ").toStdString();
    // The old list must survive whole, so a save may not empty it before the new content is known
    // to fit.
    EXPECT_EQ(FileBytes(dir + "/ImageUrl.txt"), earlier);
    // The last download's failure is still shown: as the list could not be saved, no "Done"
    // followed.
    EXPECT_EQ(form->StatusText(), "Download Error");
    // The failed pictures stay; nothing of the failed save does.
    const QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left, QStringList({"ImageUrl.txt", "endless.jpg", "small.jpg"}));
}

}  // namespace
