/*
 * Checks how the main window starts and closes, together with the small helpers that give it its
 * folder, version and host names. The notice tests prepare the answer of a loopback server, build
 * a real TFormMain while an environment variable points at that server, and then compare the
 * stored file, the message boxes and the caption. The closing tests run the application's event
 * loop and hold a transfer open on the server side until the window has been closed. Answers and
 * environment settings must be in place before the form is built, because the request runs during
 * construction.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "main_window/form_main.h"
#include "main_window/program_folder.h"
#include "main_window/program_version.h"
#include "main_window/service_hosts.h"
#include "tests/main_window/window_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/resident_memory.h"
#include "tests/support/small_tmpfs.h"

namespace {

using namespace window_testing;
using testing_support::TLoopbackHttpServer;

// A file that cannot be opened gives a marker text instead of empty bytes, so one comparison can
// tell "no file" from "empty file".
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Opening with WriteOnly truncates, so earlier content is replaced. A failed ASSERT_TRUE leaves
// this helper but not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ProgramFolder, EndsInExactlyOneSlash)
{
    EXPECT_EQ(ProgramFolder("/opt/vistagrab/vistagrab"), "/opt/vistagrab/");
    EXPECT_EQ(ProgramFolder("/vistagrab"), "/");
    EXPECT_EQ(ProgramFolder("/opt//vistagrab/vistagrab"), "/opt/vistagrab/");
}

TEST(ProgramVersion, FourSixteenBitNumbersInOrder)
{
    EXPECT_EQ(FormatFileVersion(ProgramFileVersion()), "1.0.0.0");
    EXPECT_EQ(FormatFileVersion(std::nullopt), "0.0.0.0");
    EXPECT_EQ(FormatFileVersion(TFileVersion{0x00010000u, 0x00000001u}), "1.0.0.1");
    // The high half of each 32-bit word comes first: 0xFFFF0010 splits into 65535 and 16,
    // 0x00020300 into 2 and 0x0300, which is 768.
    EXPECT_EQ(FormatFileVersion(TFileVersion{0xFFFF0010u, 0x00020300u}), "65535.16.2.768");
    // Fields are read as decimal and lose leading zeros, so "08" becomes 8 and is not rejected as
    // octal.
    EXPECT_EQ(FormatFileVersion(ParseFileVersion("7.08.0.12")), "7.8.0.12");
    // Three fields, five fields, a field one above the 16-bit maximum of 65535 and a letter are
    // all refused.
    for (const char* bad : {"1.0.0", "1.0.0.0.0", "1.0.0.65536", "1.x.0.0", ""})
        EXPECT_FALSE(ParseFileVersion(bad).has_value()) << bad;
}

TEST(ServiceHosts, EnvironmentOrDefaults)
{
    {
        TScopedEnvironment search("VISTAGRAB_SEARCH_HOST", "");
        TScopedEnvironment notice("VISTAGRAB_NOTICE_HOST", "");
        EXPECT_EQ(SearchHost(), "images.google.com");
        EXPECT_EQ(NoticeHost(), "vistagrab.invalid");
    }
    TScopedEnvironment search("VISTAGRAB_SEARCH_HOST", "127.0.0.1:8080");
    TScopedEnvironment notice("VISTAGRAB_NOTICE_HOST", "notice.example:81");
    EXPECT_EQ(SearchHost(), "127.0.0.1:8080");
    EXPECT_EQ(NoticeHost(), "notice.example:81");
}

class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application();
        // The handler reads the members when a request comes in, so a test changes the answer by
        // setting them before it starts the form.
        server.Server().Get("/mirador.txt", [this](const httplib::Request& req, httplib::Response& res) {
            userAgent = req.get_header_value("User-Agent");
            res.status = status;
            if (flood.length > 0)
                testing_support::SetFloodContent(res, flood.length, flood.announced, "text/plain");
            else
                res.set_content(body, "text/plain");
        });
        server.Start();
    }
    QString NoticeFile() const { return folder.Path("mirador.ini"); }
    // The host setting lasts just as long as the constructor call. Tests read the file as soon as
    // this returns, so they also require the request to be finished by then.
    std::unique_ptr<TFormMain> StartWith(const std::string& host)
    {
        TScopedEnvironment notice("VISTAGRAB_NOTICE_HOST", host);
        return std::make_unique<TFormMain>(folder.ProgramFile());
    }

    std::string body;
    int status = 200;
    struct {
        std::uint64_t length = 0;  // none: the body above
        bool announced = false;
    } flood;
    std::string userAgent;
    // Declared after the fields its handler uses, and therefore destroyed before them.
    TLoopbackHttpServer server;
    TProgramFolder folder;
};

TEST_F(NoticeTest, StartStoresTheBodyFollowedByCrLf)
{
    body = "Welcome";
    TMessageBoxWatcher boxes;
    auto form = StartWith(server.HostPort());
    EXPECT_EQ(FileBytes(NoticeFile()), "Welcome\r\n");
    EXPECT_EQ(userAgent, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(form->windowTitle(), "Vistagrab Ver1.0.0.0");
}

TEST_F(NoticeTest, BodyOfSeveralLinesIsStoredAsItCame)
{
    // Mixes a bare line feed, CR LF pairs and bytes that are not valid UTF-8; any text conversion
    // on the way to the disk would change them.
    body = "first\nsecond\r\nthird\r\n\xe9t\xe9";
    // The old file has 50 bytes and the new one 26, so a write without truncation would leave a
    // visible tail.
    WriteFile(NoticeFile(), "an older and longer notice from an earlier start\r\n");
    auto form = StartWith(server.HostPort());
    EXPECT_EQ(FileBytes(NoticeFile()), QByteArray("first\nsecond\r\nthird\r\n\xe9t\xe9\r\n"));
}

TEST_F(NoticeTest, FailedRequestWritesNothingAndSaysNothing)
{
    struct Case { const char* what; int status; bool earlierFile; bool reachable; } cases[] = {
        {"error status, no file", 404, false, true},
        {"error status, earlier file", 500, true, true},
        {"host that never resolves", 200, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is shared by all cases, so a file left by the previous one has to go first.
        QFile::remove(NoticeFile());
        if (c.earlierFile)
            WriteFile(NoticeFile(), "earlier\r\n");
        status = c.status;
        body = "error page";
        TMessageBoxWatcher boxes;
        auto form = StartWith(c.reachable ? server.HostPort() : "vistagrab.invalid");
        EXPECT_EQ(FileBytes(NoticeFile()), c.earlierFile ? QByteArray("earlier\r\n") : QByteArray("<missing>"));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
        EXPECT_EQ(form->windowTitle(), "Vistagrab Ver1.0.0.0");
    }
}

TEST_F(NoticeTest, NoticePastItsBoundIsSkippedLikeAFailedOne)
{
    // The bound is inclusive: 1048576 bytes are stored, and become 1048578 with the CR LF, while
    // 1048577 bytes are refused.
    constexpr std::uint64_t kBound = std::uint64_t{1} << 20;
    struct Case {
        const char* what;
        std::uint64_t length;
        bool announced;
        bool stored;
    } cases[] = {
        {"exactly the bound", kBound, false, true},
        {"one byte more, announced", kBound + 1, true, false},
        {"one byte more", kBound + 1, false, false},
        {"endless", testing_support::kEndlessBodyBytes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(NoticeFile(), "earlier\r\n");
        flood = {c.length, c.announced};
        TMessageBoxWatcher boxes;
        const testing_support::TResidentGrowth memory;
        auto form = StartWith(server.HostPort());
        // Taken before the test builds its own copies of the notice, which would otherwise count
        // as growth.
        const long long grown = memory.Peak();
        const QByteArray stored = FileBytes(NoticeFile());
        // Compared, not printed: a failure would print megabytes.
        const QByteArray expected = c.stored ? QByteArray(static_cast<qsizetype>(c.length), '\xFF') + "\r\n"
                                             : QByteArray("earlier\r\n");
        EXPECT_TRUE(stored == expected) << "stored " << stored.size() << " bytes, expected " << expected.size();
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
        EXPECT_EQ(form->windowTitle(), "Vistagrab Ver1.0.0.0");
        if (testing_support::ResidentSizeIsMeaningful()) {
            EXPECT_LT(grown, 100LL << 20);
        }
    }
}

TEST_F(NoticeTest, NoticeOnAFullDiskKeepsTheEarlierFileAndIsReported)
{
    testing_support::TSmallTmpfs disk(folder.dir.path().toStdString(), 256 << 10);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Reason();
    // Written after the mount, so that the earlier file lies on the small disk and takes up part
    // of it.
    WriteFile(NoticeFile(), "earlier\r\n");
    {
        // Fills the disk up to its last byte.
        QFile filler(folder.Path("filler"));
        // Unbuffered, so that a full disk shows in the result of write(); a buffered write could
        // still report a whole block.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    body = "Welcome";
    TMessageBoxWatcher boxes;
    auto form = StartWith(server.HostPort());
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.join(" | ").contains(NoticeFile())) << boxes.texts.join(" | ").toStdString();
    EXPECT_EQ(FileBytes(NoticeFile()), "earlier\r\n");
    // The version is missing from the caption here, whereas a request that merely failed still
    // lets the caption get it.
    EXPECT_EQ(form->windowTitle(), "Vistagrab");
    // Hidden entries are listed too, so a temporary file left by the failed store would be
    // noticed.
    const QStringList left = QDir(folder.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left, QStringList({"filler", "mirador.ini"}));
}

TEST_F(NoticeTest, UnwritableNoticeIsReportedAndTheCaptionKeepsItsDesignText)
{
    body = "Welcome";
    TMessageBoxWatcher boxes;
    TScopedEnvironment notice("VISTAGRAB_NOTICE_HOST", server.HostPort());
    // The server answers normally; the store fails because the parent folder does not exist.
    TFormMain form(folder.Path("no such folder/vistagrab"));
    // An assertion, because the next line indexes the first text.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("mirador.ini")) << boxes.texts[0].toStdString();
    EXPECT_EQ(form.windowTitle(), "Vistagrab");
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
}

// Closing the main window ends the program; during a command the window
// stays until the command has returned to the message loop.
class ClosingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application();
        // Answers only once the window has been closed, or after a while.
        server.Server().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // The predicate covers a close that came before the wait began as well as spurious
            // wakeups. The limit turns a missing close into a wrong answer instead of a hang.
            closedChanged.wait_for(lock, std::chrono::seconds(10), [this] { return closed; });
            res.set_content(closed ? "after close" : "never closed", "text/plain");
        });
        server.Start();
        // This host does not resolve, so the form starts without storing a notice.
        TScopedEnvironment notice("VISTAGRAB_NOTICE_HOST", "vistagrab.invalid");
        form = std::make_unique<TFormMain>(folder.ProgramFile());
        form->show();
    }
    // Releases a handler that is still waiting, so that shutting the server down need not sit out
    // the ten seconds.
    void TearDown() override { MarkClosed(); }
    void MarkClosed()
    {
        std::lock_guard lock(mutex);
        closed = true;
        closedChanged.notify_all();
    }

    std::mutex mutex;
    std::condition_variable closedChanged;
    bool closed = false;
    // The server is destroyed before the mutex and the condition variable that its handler uses.
    TLoopbackHttpServer server;
    TProgramFolder folder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(ClosingTest, ClosingWhenIdleEndsTheProgram)
{
    // Runs once exec() has started the loop; a close before that would have no running loop to
    // end.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(ClosingTest, ClosingDuringACommandWaitsForItsEnd)
{
    bool visibleAfterClose = false, commandEnded = false, visibleAtEnd = false;
    std::string received;
    QTimer::singleShot(0, form.get(), [&] {
        // The command: a transfer, during which the window is closed.
        QTimer::singleShot(0, form.get(), [&] {
            // This inner timer can fire during the transfer only if Get keeps processing events.
            // The server holds back its answer until MarkClosed, so the close is bound to fall
            // inside the command.
            form->close();
            visibleAfterClose = form->isVisible();
            MarkClosed();
        });
        received = form->IdHTTP1.Get(server.Url("/stall"));
        visibleAtEnd = form->isVisible();
        commandEnded = true;
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(commandEnded);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(visibleAtEnd);
    // Shows that the close neither cut the transfer off nor came after the server's time limit.
    EXPECT_EQ(received, "after close");
}

}  // namespace
