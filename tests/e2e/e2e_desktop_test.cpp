// The program in a real X window, used as a person uses it: keywords typed,
// Search pressed through its access key, the result checked on disk and on
// screen, a folder picked with the keyboard and played on the "Review"
// page, deleted through its context menu, and the window closed.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>

#include "tests/e2e/child_process.h"
#include "tests/e2e/picture_service.h"
#include "tests/e2e/screen_image.h"
#include "tests/e2e/screen_text.h"
#include "tests/e2e/search_fixture.h"
#include "tests/e2e/x_desktop.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The beige texture behind both picture show controls.
constexpr QRgb kTextureColour = qRgb(232, 226, 219);
constexpr int kTextureTolerance = 24;
constexpr int kPictureTolerance = 30;
// The area of one fixture picture at native size; the colour searches compare their pixel counts
// with it.
constexpr int kPicturePixels = TSearchFixture::kWidth * TSearchFixture::kHeight;

// Binary mode keeps every "\r\n" as it is on disk, which the comparisons rely on. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The error code keeps a folder that cannot be opened from throwing; it gives an empty set, which
// then fails the comparison with the expected names.
std::set<std::string> FolderEntries(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

// Time counts from the first call, since the static is set then. 12345 ms prints as [12.3s]; the
// rest is cut off, not rounded.
void Note(const std::string& text)
{
    static const auto begin = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - begin)
                        .count();
    std::cout << "[" << ms / 1000 << "." << (ms % 1000) / 100 << "s] " << text << std::endl;
}

QPoint Centre(const QRect& r) { return r.center(); }

// Holds one whole session: display, picture service, program copy and what the steps learn on the
// way. The step methods depend on each other's results (StartWindow sets window_ and client_,
// PlayFolderOnReviewPage sets folderItem_), so they run in the order the test at the end calls
// them.
class DesktopSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied before each run, so the screenshots and logs found there belong to the latest
        // one. TearDown leaves it in place.
        output_ = fs::path(VG_E2E_OUTPUT_DIR);
        fs::remove_all(output_);
        fs::create_directories(output_);

        std::string why;
        // Skipping returns from SetUp at once, but TearDown still runs; that is why it copes with
        // a null gui_ and an empty home_.
        if (!desktop_.StartServer(&why))
            GTEST_SKIP() << "No X server could be started, so the desktop test cannot run: "
                         << why;
        Note("X server on " + desktop_.Display());
        desktop_.StartWindowManager((output_ / "window-manager").string());

        service_.Start();
        fixture_ = ServeSearchFixture(service_);

        char pattern[] = "/tmp/vistagrab-e2e-XXXXXX";
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
        // home_ is set only after it succeeded, so TearDown removes nothing otherwise.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home_ = pattern;
        program_ = home_ / "vistagrab";
        // The program runs from a copy inside home_, also its working folder, so the files it is
        // checked for turn up there and ProcessesInside can find what is left of it by folder.
        fs::copy_file(VG_PROGRAM_FILE, program_);
        fs::create_directory(home_ / ".run");
        // The folder serves as XDG_RUNTIME_DIR, which has to be accessible to its owner alone.
        fs::permissions(home_ / ".run", fs::perms::owner_all);

        // The test reads texts off the screen with the fonts the program
        // gets, so it draws them through the same display.
        ::setenv("DISPLAY", desktop_.Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("XDG_RUNTIME_DIR", (home_ / ".run").c_str(), 1);
        // Comes after the setenv calls because the constructor picks the platform plugin and
        // connects to the display from these variables.
        gui_ = std::make_unique<QGuiApplication>(guiArgc_, guiArgv_);
    }

    void TearDown() override
    {
        // The program ends before its folder is removed and before the display it draws on goes
        // away.
        app_.Stop();
        gui_.reset();  // before the X server goes
        if (!home_.empty()) {
            // With an error code, a file that cannot be removed does not throw out of the
            // teardown.
            std::error_code ec;
            fs::remove_all(home_, ec);
        }
    }

    void LaunchProgram()
    {
        TEnvironment env = desktop_.Environment();
        env["QT_QPA_PLATFORM"] = "xcb";
        env["XDG_RUNTIME_DIR"] = (home_ / ".run").string();
        // Search and notice both point to the test's own service, whose request log
        // CheckSearchResult goes through.
        env["VISTAGRAB_SEARCH_HOST"] = service_.HostPort();
        env["VISTAGRAB_NOTICE_HOST"] = service_.HostPort();
        app_ = TChildProcess({{program_.string()}, env, home_.string(),
                              (output_ / "vistagrab.log").string()});
        Note("program started, pid " + std::to_string(app_.Pid()));
    }

    QImage Shot(const std::string& name)
    {
        const auto path = (output_ / (name + ".png")).string();
        Note("screenshot " + path);
        return desktop_.Screenshot(path);
    }

    // For polling: each call writes to the same file, so only the last look stays on disk, while
    // Shot keeps one file per name.
    QImage Peek() { return desktop_.Screenshot((output_ / "latest.png").string()); }

    fs::path KeywordsFolder() const { return home_ / fixture_.keywords; }
    // The window's client area; the window stays where it opened.
    QRect Client() const { return client_; }
    // QRect::bottom() is the last row inside the rectangle, so starting 30 above it with a height
    // of 31 ends exactly on that row. For a client area with rows 0 to 599 this is 569 to 599.
    QRect StatusArea() const
    {
        const QRect c = Client();
        return QRect(c.left(), c.bottom() - 30, 520, 31);
    }
    QRect TabStrip() const { return QRect(Client().topLeft(), QSize(Client().width(), 40)); }
    // Starts 25 rows down and is 60 shorter than the client area, so it ends 35 rows above the
    // bottom edge and stays clear of the 31 rows of StatusArea.
    QRect ListArea() const
    {
        const QRect c = Client();
        return QRect(c.left(), c.top() + 25, 200, c.height() - 60);
    }

    // The text in the window's font or in the desktop's: pop-up windows,
    // and widgets with a style sheet of their own, do not take the window's.
    static std::optional<QRect> FindTextInAnyFont(const QImage& shot, const QRect& area,
                                                  const QString& text)
    {
        if (auto found = FindText(shot, area, text, WindowFont()))
            return found;
        return FindText(shot, area, text, QGuiApplication::font());
    }

    // Polls screenshots until the text shows in the area.
    std::optional<QRect> WaitForText(const QRect& area, const QString& text, milliseconds timeout)
    {
        std::optional<QRect> found;
        // The condition stores its result in `found` on each try, so after a timeout the last
        // failed search leaves it empty, and that is what the caller gets.
        WaitUntil([&] { return (found = FindTextInAnyFont(Peek(), area, text)).has_value(); },
                  timeout, 100ms);
        return found;
    }

    // The shown picture that covers its whole size on the screenshot; a
    // transition one step before its end leaves 4 % uncovered.
    const TFixturePicture* WholePictureOn(const QImage& shot, QRect* bounds) const
    {
        // Pictures that are stored but not shown, or that have no content, cannot count as a
        // match. `bounds` is written only when a picture is found.
        for (const auto& picture : fixture_.listed) {
            if (!picture.shown || picture.body.empty())
                continue;
            const auto patch = FindColour(shot, Client(), picture.colour, kPictureTolerance);
            // Multiplying before dividing keeps the integer threshold exact: a 200 x 150 picture
            // would need 29700 of its 30000 pixels, while a transition with 4 % uncovered reaches
            // 28800 and is passed over.
            if (patch.pixels >= kPicturePixels * 99 / 100) {
                *bounds = patch.bounds;
                return &picture;
            }
        }
        return nullptr;
    }

    void StartWindow();
    void SearchPicturesThroughAccessKey();
    void CheckSearchResult();
    void PlayFolderOnReviewPage();
    void DeleteFolderThroughContextMenu();
    void CloseWindow();

    // QGuiApplication takes argc by reference and goes on using argc and argv, so they must
    // outlive gui_; static members do.
    static inline int guiArgc_ = 1;
    static inline char guiName_[] = "e2e_desktop_tests";
    static inline char* guiArgv_[] = {guiName_, nullptr};

    // Declared first and therefore destroyed last, after the members that use the display.
    TXDesktop desktop_;
    std::unique_ptr<QGuiApplication> gui_;
    TPictureService service_;
    TSearchFixture fixture_;
    fs::path output_;
    fs::path home_;
    fs::path program_;
    TChildProcess app_;
    std::string window_;
    QRect client_;
    QPoint folderItem_;
};

void DesktopSession::StartWindow()
{
    LaunchProgram();
    const auto window = desktop_.WaitForWindow("^Vistagrab", 20s);
    ASSERT_TRUE(window) << "the program's window did not appear; see "
                        << (output_ / "vistagrab.log");
    window_ = *window;
    // Read once. The areas for text and colour searches derive from this rectangle, so a step that
    // moved or resized the window would make them miss.
    client_ = desktop_.WindowRect(window_);
    // Activate is tried only when the window has not received the focus by itself within 5
    // seconds. The keys typed later need it.
    ASSERT_TRUE(WaitUntil([&] { return desktop_.ActiveWindow() == window_; }, 5s)
                || desktop_.Activate(window_))
        << "the window did not get the focus";

    const std::string title = desktop_.WindowTitle(window_);
    const QRegularExpression caption(QStringLiteral(R"(^Vistagrab Ver\d+\.\d+\.\d+\.\d+$)"));
    EXPECT_TRUE(caption.match(QString::fromStdString(title)).hasMatch())
        << "title: " << title;
    // Read once without polling, so the notice has to be on disk by the time the window has the
    // focus.
    EXPECT_EQ(ReadFile(home_ / "mirador.ini"), fixture_.notice + "\r\n")
        << "the notice file beside the program";
    const QImage started = Shot("01_started");
    EXPECT_TRUE(FindTextInAnyFont(started, TabStrip(), "Review"))
        << "the window shows no \"Review\" page tab";
}

void DesktopSession::SearchPicturesThroughAccessKey()
{
    // The focus starts in the keyword field; "&Search" has the access key S.
    desktop_.Type(fixture_.keywords);
    desktop_.Key("alt+s");
    Note("search started");
    // Only the search path counts; the notice request made at start must not pass for a search.
    const auto asked = [&] {
        for (const auto& r : service_.Requests()) {
            if (r.path == "/images")
                return true;
        }
        return false;
    };
    // Waiting for the first request separately tells a key press that had no effect from a search
    // that started but did not finish.
    ASSERT_TRUE(WaitUntil(asked, 15s))
        << "Alt+S after typing the keywords asked the search service nothing";
    const fs::path list = KeywordsFolder() / "ImageUrl.txt";
    // The list file marks the end of the search here; its contents are compared later, in
    // CheckSearchResult.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(list); }, 60s, 200ms))
        << "no ImageUrl.txt in " << KeywordsFolder();
    Note("search done");

    const QString done = QStringLiteral("Done.%1 Image Urls.").arg(fixture_.listed.size());
    EXPECT_TRUE(WaitForText(StatusArea(), done, 10s))
        << "the status bar does not read \"" << done.toStdString() << "\"";
}

void DesktopSession::CheckSearchResult()
{
    const QImage searched = Shot("02_search_done");
    // Counter-check for the status text found before: with 12 listed pictures, "Done.13 Image
    // Urls." must not be found. If it were, the earlier match would prove nothing about the count.
    EXPECT_FALSE(FindTextInAnyFont(
        searched, StatusArea(),
        QStringLiteral("Done.%1 Image Urls.").arg(fixture_.listed.size() + 1)))
        << "the status text reader cannot tell counts apart";

    // Order matters, and each address ends with "\r\n", the last one included.
    std::string expectedList;
    for (const auto& url : fixture_.ListedUrls(service_))
        expectedList += url + "\r\n";
    EXPECT_EQ(ReadFile(KeywordsFolder() / "ImageUrl.txt"), expectedList);

    std::set<std::string> expectedEntries{"ImageUrl.txt"};
    for (const auto& picture : fixture_.listed) {
        expectedEntries.insert(picture.storedName);
        EXPECT_EQ(ReadFile(KeywordsFolder() / picture.storedName), picture.body)
            << picture.storedName << " as served from " << picture.path;
    }
    // Equality also catches extra files. It is needed beside the content checks too, because
    // ReadFile returns the same empty string for a missing file as for an empty one.
    EXPECT_EQ(FolderEntries(KeywordsFolder()), expectedEntries);

    const auto requests = service_.Requests();
    // Fatal, because front() below needs at least one request.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/mirador.txt") << "the notice comes first, at start";
    std::vector<std::string> pageStarts;
    std::set<std::string> userAgents;
    for (const auto& r : requests) {
        userAgents.insert(r.userAgent);
        for (const auto& skipped : fixture_.skippedPaths)
            EXPECT_NE(r.path, skipped) << "an address that is no JPG, BMP or PNG was fetched";
        if (r.path != "/images")
            continue;
        const auto start = r.query.find("start");
        // A page request without a start value is recorded as "(none)", so it shows up as a
        // mismatch in the comparison below.
        pageStarts.push_back(start == r.query.end() ? "(none)" : start->second);
        // The closing "&" pins the whole value: longer keywords that merely begin with the
        // expected ones do not match. In the same way "&imgsz=&" matches only an empty value.
        EXPECT_NE(r.target.find("as_q=" + fixture_.queryKeywords + "&"), std::string::npos)
            << r.target;
        EXPECT_NE(r.target.find("&imgsz=&"), std::string::npos) << r.target;
        EXPECT_NE(r.target.find("&safe=images&"), std::string::npos) << r.target;
    }
    std::vector<std::string> expectedStarts;
    for (const int offset : fixture_.pageOffsets)
        expectedStarts.push_back(std::to_string(offset));
    // Compared as sequences, so a page asked for twice, left out or fetched out of order fails.
    EXPECT_EQ(pageStarts, expectedStarts);
    // The set folds equal agents into one, so a single request with a different agent adds a
    // second element and fails.
    EXPECT_EQ(userAgents, std::set<std::string>{"Mozilla/3.0 (compatible; Indy Library)"})
        << "every request goes out with the client's settings";

    // The search page goes on showing the last JPG or BMP picture: the PNG
    // that came after it is stored, not shown.
    const auto& last = fixture_.LastShown();
    EXPECT_GE(FindColour(searched, Client(), last.colour, kPictureTolerance).pixels,
              kPicturePixels)
        << last.storedName << " is not on the search page";
    for (const auto& picture : fixture_.listed) {
        if (picture.shown)
            continue;
        // The tolerance of 8 is much narrower than kPictureTolerance, so fewer similar shades
        // elsewhere in the window count, and up to 99 stray pixels are accepted.
        EXPECT_LT(FindColour(searched, Client(), picture.colour, 8).pixels, 100)
            << picture.storedName << " is a PNG and must not be shown";
    }
}

void DesktopSession::PlayFolderOnReviewPage()
{
    const auto tab = FindTextInAnyFont(Peek(), TabStrip(), "Review");
    ASSERT_TRUE(tab) << "no \"Review\" tab to click";
    desktop_.Click(Centre(*tab).x(), Centre(*tab).y());
    const QString folder = QString::fromStdString(fixture_.keywords);
    const auto item = WaitForText(ListArea(), folder, 10s);
    ASSERT_TRUE(item) << "the \"Review\" page does not list the folder " << fixture_.keywords;
    // Kept for DeleteFolderThroughContextMenu, which clicks the same spot and later checks that
    // this row is empty.
    folderItem_ = Centre(*item);
    Shot("03_review_page");

    // The page takes the focus into the folder list, its first control;
    // the Down key selects the first folder, which starts its show just as
    // a click on it does.
    desktop_.Key("Down");
    Note("folder picked with the Down key");
    // Two pictures: the first that shows whole, then another one whole with
    // its name in the status bar. The status names the next picture just
    // before that one's first frame, so a shot may catch the old picture
    // under the new name; the next picture then counts.
    QRect secondBounds;
    // Both point into fixture_.listed, which stays unchanged during the show, so comparing
    // addresses is enough to tell pictures apart.
    const TFixturePicture* first = nullptr;
    const TFixturePicture* second = nullptr;
    std::set<std::string> shownWithoutName;
    QImage secondShot;
    // The result is not used: whether `first` and `second` are set afterwards tells which stage
    // was not reached, and each has its own message.
    WaitUntil(
        [&] {
            const QImage shot = Peek();
            QRect bounds;
            const TFixturePicture* shown = WholePictureOn(shot, &bounds);
            if (!shown)
                return false;
            // The first picture counts without its name in the status bar; only the second is held
            // to that.
            if (!first) {
                first = shown;
                shot.save(QString::fromStdString((output_ / "04_slide_first.png").string()));
                Note("first picture: " + shown->storedName);
                return false;
            }
            if (shown == first)
                return false;
            if (!FindTextInAnyFont(shot, StatusArea(),
                                   QString::fromStdString("Showing " + shown->storedName))) {
                // Not a failure yet, as a later shot may show the name. The set only feeds the
                // message if no second picture is found.
                shownWithoutName.insert(shown->storedName);
                return false;
            }
            second = shown;
            secondBounds = bounds;
            // Bounds and image are kept from the same shot, so the checks after the wait measure
            // the picture where it was found, even if the show has moved on.
            secondShot = shot;
            shot.save(QString::fromStdString((output_ / "05_slide_second.png").string()));
            Note("second picture: " + shown->storedName);
            return true;
        },
        30s, 20ms);
    ASSERT_TRUE(first) << "no picture of the folder came up whole on the Review page after the Down key"
                          " in the folder list";
    ASSERT_TRUE(second) << "after " << first->storedName
                        << " no other picture came up whole with \"Showing\" and its name in"
                           " the status bar; pictures seen without their name: "
                        << shownWithoutName.size();

    // Native size, and where the picture is the texture is not; around it
    // the texture shows.
    EXPECT_EQ(secondBounds.size(), QSize(TSearchFixture::kWidth, TSearchFixture::kHeight));
    EXPECT_LT(CoveredShare(secondShot, secondBounds, kTextureColour, kTextureTolerance), 0.01)
        << "the picture area shows the background texture";
    EXPECT_GT(RingShare(secondShot, secondBounds, 3, 10, kTextureColour, kTextureTolerance), 0.5)
        << "no background texture around the picture";
}

void DesktopSession::DeleteFolderThroughContextMenu()
{
    // Button 3 is the right mouse button, which opens the context menu.
    desktop_.Click(folderItem_.x(), folderItem_.y(), 3);
    // The menu is a window of its own, drawn in the desktop's font.
    const QRect near(folderItem_ - QPoint(20, 120), QSize(320, 260));
    // The area reaches 120 pixels above the click and 139 below, so the entry is found whether the
    // menu opens upwards or downwards.
    const auto entry = WaitForText(near, "Delete", 10s);
    // Taken before the assertion, so a missing entry still leaves a picture of the screen behind.
    Shot("06_context_menu");
    ASSERT_TRUE(entry) << "the folder's context menu shows no \"Delete\"";
    desktop_.Click(Centre(*entry).x(), Centre(*entry).y());

    const auto confirm = desktop_.WaitForWindow("^Confirm$", 10s);
    ASSERT_TRUE(confirm) << "\"Delete\" asked for no confirmation";
    const QRect box = desktop_.WindowRect(*confirm);
    const QImage asking = Shot("07_confirm");
    EXPECT_TRUE(FindTextInAnyFont(asking, box, "Are you sure?"))
        << "the confirmation does not ask \"Are you sure?\"";
    // Keys go to the focused window, so without this Alt+Y could reach the main window and leave
    // the question unanswered.
    if (desktop_.ActiveWindow() != *confirm)
        desktop_.Activate(*confirm);
    desktop_.Key("alt+y");
    Note("answered Yes");

    ASSERT_TRUE(WaitUntil([&] { return !fs::exists(KeywordsFolder()); }, 20s, 100ms))
        << "the folder is still there after Delete and Yes";
    Note("folder deleted");
    // The folder's row is empty again: no name, and no selection either.
    const QRect row(Client().left() + 8, folderItem_.y() - 5, 120, 10);
    // The strip of 120 x 10 pixels is centred on the row's height. More than 1176 of its 1200
    // pixels must be nearly white, so a remaining name or selection bar keeps the condition false.
    EXPECT_TRUE(WaitUntil([&] { return CoveredShare(Peek(), row, qRgb(255, 255, 255), 16) > 0.98; },
                          10s, 100ms))
        << "the list still shows the deleted folder";
    Shot("08_deleted");
}

void DesktopSession::CloseWindow()
{
    // The confirmation has closed by now and the focus may not have returned; Alt+F4 must close
    // the main window, not another one.
    if (desktop_.ActiveWindow() != window_)
        desktop_.Activate(window_);
    desktop_.Key("alt+F4");  // the window manager's close
    Note("closing");
    // Empty when the time runs out, so the status may be read only after the assertion below.
    const auto status = app_.WaitExit(40s);
    ASSERT_TRUE(status) << "the program did not end after its window was closed";
    EXPECT_TRUE(status->exited && status->code == 0) << "the program ended with "
                                                     << status->Describe();
    // Searches by folder rather than by process id, so helper processes running from home_ are
    // found as well as the program itself.
    const auto left = ProcessesInside(home_.string());
    EXPECT_TRUE(left.empty()) << left.size() << " process(es) of the program are still running";
    EXPECT_TRUE(desktop_.FindWindows("^Vistagrab").empty()) << "the window is still there";
}

// A failed ASSERT only returns from the method it stands in, so the steps that later ones build on
// are wrapped to end the test too. CheckSearchResult is not: a wrong search result is reported,
// and the session still goes on to the Review page.
TEST_F(DesktopSession, SearchReviewDeleteAndClose)
{
    ASSERT_NO_FATAL_FAILURE(StartWindow());
    ASSERT_NO_FATAL_FAILURE(SearchPicturesThroughAccessKey());
    CheckSearchResult();
    ASSERT_NO_FATAL_FAILURE(PlayFolderOnReviewPage());
    ASSERT_NO_FATAL_FAILURE(DeleteFolderThroughContextMenu());
    CloseWindow();
}

}  // namespace
}  // namespace e2e
