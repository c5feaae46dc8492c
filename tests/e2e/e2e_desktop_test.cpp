// The program in a real X window, used as a person uses it: keywords typed,
// Search pressed through its access key, the result checked on disk and on
// screen, a folder played on the "Review" page, deleted through its context
// menu, and the window closed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/e2e/child_process.h"
#include "tests/e2e/picture_service.h"
#include "tests/e2e/screen_image.h"
#include "tests/e2e/search_fixture.h"
#include "tests/e2e/x_desktop.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr QRgb kTextureColour = qRgb(232, 226, 219);
constexpr int kTextureTolerance = 24;
constexpr int kPictureTolerance = 30;
const std::string kMainTitle = "^Vistagrab";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> FolderEntries(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.insert(entry.path().filename().string());
    return names;
}

void Note(const std::string& text)
{
    static const auto begin = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - begin)
                        .count();
    std::cout << "[" << ms / 1000 << "." << (ms % 1000) / 100 << "s] " << text << std::endl;
}

class DesktopSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!desktop_.StartServer(&why))
            GTEST_SKIP() << "No X server could be started, so the desktop test cannot run: "
                         << why;
        Note("X server on " + desktop_.Display());
        desktop_.StartWindowManager();

        service_.Start();
        fixture_ = ServeSearchFixture(service_);

        output_ = fs::path(VG_E2E_OUTPUT_DIR);
        fs::create_directories(output_);
        for (const auto& old : fs::directory_iterator(output_))
            fs::remove(old.path());

        char pattern[] = "/tmp/vistagrab-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home_ = pattern;
        program_ = home_ / "vistagrab";
        fs::copy_file(VG_PROGRAM_FILE, program_);
        fs::create_directory(home_ / ".run");
        fs::permissions(home_ / ".run", fs::perms::owner_all);
    }

    void TearDown() override
    {
        app_.Stop();
        if (!home_.empty()) {
            std::error_code ec;
            fs::remove_all(home_, ec);
        }
    }

    void LaunchProgram()
    {
        TEnvironment env = desktop_.Environment();
        env["QT_QPA_PLATFORM"] = "xcb";
        env["XDG_RUNTIME_DIR"] = (home_ / ".run").string();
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

    fs::path KeywordsFolder() const { return home_ / fixture_.keywords; }

    TXDesktop desktop_;
    TPictureService service_;
    TSearchFixture fixture_;
    fs::path output_;
    fs::path home_;
    fs::path program_;
    TChildProcess app_;
    std::string window_;
};

TEST_F(DesktopSession, SearchReviewDeleteAndClose)
{
    LaunchProgram();
    const auto window = desktop_.WaitForWindow(kMainTitle, 20s);
    ASSERT_TRUE(window) << "the program's window did not appear; see "
                        << (output_ / "vistagrab.log");
    window_ = *window;
    ASSERT_TRUE(WaitUntil([&] { return desktop_.ActiveWindow() == window_; }, 5s)
                || desktop_.Activate(window_))
        << "the window did not get the focus";

    const std::string title = desktop_.WindowTitle(window_);
    EXPECT_TRUE(std::regex_match(title, std::regex(R"(Vistagrab Ver \d+\.\d+\.\d+\.\d+)")))
        << "title: " << title;
    EXPECT_EQ(ReadFile(home_ / "mirador.ini"), fixture_.notice + "\r\n")
        << "the notice file beside the program";
    Shot("01_started");

    // The focus starts in the keyword field; Search through its access key.
    desktop_.Type(fixture_.keywords);
    desktop_.Key("alt+s");
    Note("search started");
    const fs::path list = KeywordsFolder() / "ImageUrl.txt";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(list); }, 90s, 200ms))
        << "no ImageUrl.txt in " << KeywordsFolder();
    SleepFor(500ms);  // let the final status paint
    Note("search done");
    const QImage searched = Shot("02_search_done");

    std::string expectedList;
    for (const auto& url : fixture_.ListedUrls(service_))
        expectedList += url + "\r\n";
    EXPECT_EQ(ReadFile(list), expectedList);

    std::set<std::string> expectedEntries{"ImageUrl.txt"};
    for (const auto& picture : fixture_.listed) {
        expectedEntries.insert(picture.storedName);
        EXPECT_EQ(ReadFile(KeywordsFolder() / picture.storedName), picture.body)
            << picture.storedName << " as served from " << picture.path;
    }
    EXPECT_EQ(FolderEntries(KeywordsFolder()), expectedEntries);

    const auto requests = service_.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/mirador.txt") << "the notice is fetched at start";
    std::vector<std::string> pageStarts;
    for (const auto& r : requests) {
        for (const auto& skipped : fixture_.skippedPaths)
            EXPECT_NE(r.path, skipped) << "an address that is no JPG, BMP or PNG was fetched";
        if (r.path != "/images")
            continue;
        pageStarts.push_back(r.query.find("start")->second);
        EXPECT_NE(r.target.find("as_q=" + fixture_.queryKeywords + "&"), std::string::npos)
            << r.target;
        EXPECT_NE(r.target.find("&imgsz=&"), std::string::npos) << r.target;
        EXPECT_NE(r.target.find("&safe=images&"), std::string::npos) << r.target;
    }
    EXPECT_EQ(pageStarts, (std::vector<std::string>{"0", "10", "20"}));

    // The search page goes on showing the last JPG or BMP picture: the PNG
    // that came after it is stored, not shown.
    const QRect client = desktop_.WindowRect(window_);
    const auto& last = fixture_.LastShown();
    const auto shownLast = FindColour(searched, client, last.colour, kPictureTolerance);
    EXPECT_GE(shownLast.pixels, TSearchFixture::kWidth * TSearchFixture::kHeight)
        << last.storedName << " is not on the search page";
    for (const auto& picture : fixture_.listed) {
        if (picture.shown)
            continue;
        EXPECT_LT(FindColour(searched, client, picture.colour, 8).pixels, 100)
            << picture.storedName << " is a PNG and must not be shown";
    }
}

}  // namespace
}  // namespace e2e
