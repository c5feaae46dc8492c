/*
 * Runs picture searches of the main window against a local fake web server and checks what was
 * requested, stored on disk, listed and reported. A test first registers result pages and picture
 * replies, then calls Search(), which clicks the search button; the checks follow directly because
 * the click returns only after the search has ended. The window reads the fake server's address
 * from the environment, so the variables must be set before it is built. Status texts and message
 * boxes are collected along the way. Picture replies are made on the server thread, which some
 * tests use to act on the window in the middle of a transfer.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

#include <condition_variable>
#include <mutex>

#include "main_window/form_main.h"
#include "tests/main_window/fake_search_service.h"
#include "tests/main_window/window_fixture.h"

namespace {

using namespace window_testing;

// Encodes a picture of one colour in memory. The tests give pictures different sizes or colours so
// that their bytes differ, and a stored file can be matched to the reply it came from.
QByteArray Picture(const char* format, int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A file that cannot be opened gives "<missing>", which keeps it apart from an existing but empty
// file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// The search service, with the pictures' replies given as a status and a
// body or a redirect.
class TFakeWeb : public TFakeSearchService {
public:
    // The tests fill this by position, as in {302, "", "/pics/real.jpg", {}}, so the order of the
    // fields matters. A redirect takes precedence: with one set, neither status nor body is used.
    struct TReply {
        int status = 200;
        std::string body;
        std::string redirect;
        std::function<void()> beforeAnswer;  // runs on the server thread
    };

    // The route keeps its own copy of the reply, so the caller's object may change or go
    // afterwards. Whatever beforeAnswer captures by reference must still live when the request
    // comes.
    void Serve(const std::string& path, TReply reply)
    {
        Route(path, [reply](const httplib::Request&, httplib::Response& res) {
            if (reply.beforeAnswer)
                reply.beforeAnswer();
            if (!reply.redirect.empty()) {
                // The status of the answer comes from set_redirect; reply.status is not read on
                // this path.
                res.set_redirect(reply.redirect);
                return;
            }
            res.status = reply.status;
            res.set_content(reply.body, "application/octet-stream");
        });
    }
    void Serve(const std::string& path, const QByteArray& bytes) { Serve(path, TReply{200, bytes.toStdString(), "", {}}); }

    std::vector<std::string> PictureRequests() { return OtherRequests(); }
};

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message box watcher among the members has already created the application, so this
        // returns the same object. It must exist before the first widget.
        Application();
        form = std::make_unique<TFormMain>(folder.ProgramFile());
        // Searches here are about what is fetched and stored; one frame per
        // transition keeps them short.
        form->TransitionView1->SetStep(100);
        form->TransitionView1->SetDelay(0);
        // Connected after construction, so statuses holds what the searches report and nothing
        // from the start of the window.
        QObject::connect(form.get(), &TFormMain::StatusChanged, [this](const QString& text) { statuses << text; });
        form->show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no search runs in a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // click() calls the button's handler directly. The event loop does not run between tests and
    // searches; events are handled only while the search itself processes them.
    void Search(const QString& keywords)
    {
        form->LabeledEditKeyWords->setText(keywords);
        form->BitBtnSearch->click();
    }
    QString Folder(const QString& keywords) const { return folder.Path(keywords); }
    // Splitting an empty text would give one empty line, so an empty memo is turned into an empty
    // list first.
    QStringList MemoLines() const
    {
        const QString text = form->Memo1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    // The statuses from the first one that starts with `from` on.
    QStringList StatusesFrom(const QString& from) const
    {
        // The match is by prefix and the first hit wins. If none starts with it the result is
        // empty, and the callers' mid(0, n) then compares as a plain mismatch.
        for (qsizetype i = 0; i < statuses.size(); ++i)
            if (statuses[i].startsWith(from))
                return statuses.mid(i);
        return {};
    }

    // The order of the members matters. The server must exist before its HostPort() goes into the
    // environment, and both variables are set before SetUp builds the window. Destruction runs
    // backwards, so the old values return only after the window has gone.
    TFakeWeb web;
    TScopedEnvironment searchHost{"VISTAGRAB_SEARCH_HOST", web.HostPort()};
    TScopedEnvironment noticeHost{"VISTAGRAB_NOTICE_HOST", "vistagrab.invalid"};
    TProgramFolder folder;
    std::unique_ptr<TFormMain> form;
    QStringList statuses;
    // Polls with a timer, which also fires inside a message box's own event loop. Without it a box
    // shown during a search would wait for a click for ever.
    TMessageBoxWatcher boxes;
};

// The query takes the keywords trimmed, with a plus for each inner space: "  red   car " becomes
// "red+++car". The folder name keeps all the spaces as typed.
TEST_F(SearchTest, ExampleKeywordsGiveTheQueryAndTheUntrimmedFolder)
{
    const QByteArray jpg = Picture("JPG", 8, 6, 0xFF3366CC);
    web.Serve("/pics/red.jpg", jpg);
    web.Page(0, ResultsPage({web.Url("/pics/red.jpg")}));
    // Entry 3 of the size list appears in the query as imgsz=xxlarge.
    form->ComboBoxSize->setCurrentIndex(3);
    Search("  red   car ");

    // Fatal, because the next check reads element 0.
    ASSERT_EQ(web.Targets().size(), 1u);
    EXPECT_EQ(web.Targets()[0],
              "/images?as_q=red+++car&hl=en&newwindow=1&gbv=2&btnG=Google+Search&as_epq=&as_oq=&as_eq="
              "&imgtype=&imgsz=xxlarge&as_filetype=&imgc=&as_sitesearch=&safe=images&start=0&as_st=y");
    const QString keywordsFolder = Folder("  red   car ");
    EXPECT_EQ(FileBytes(keywordsFolder + "/red.jpg"), jpg);
    EXPECT_EQ(FileBytes(keywordsFolder + "/ImageUrl.txt"), QByteArray::fromStdString(web.Url("/pics/red.jpg") + "\r\n"));
    // The count follows "Done." without a space; the text is compared exactly.
    EXPECT_EQ(form->StatusText(), "Done.1 Image Urls.");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
}

// Three pages are linked by the offsets 10 and 20. Of the six addresses the four ending in .jpg,
// .JPG, .bmp and .png are kept, so the ending is compared without regard to case, while .jpeg and
// .gif are passed over.
TEST_F(SearchTest, SeveralPagesAreListedDownloadedShownAndSaved)
{
    const QByteArray first = Picture("JPG", 8, 6, 0xFF112233);
    const QByteArray upper = Picture("JPG", 9, 7, 0xFF445566);
    const QByteArray bitmap = Picture("BMP", 10, 5, 0xFF778899);
    const QByteArray png = Picture("PNG", 12, 12, 0xFFAABBCC);
    web.Serve("/pics/first.jpg", first);
    web.Serve("/pics/cat.JPG", upper);
    web.Serve("/pics/map.bmp", bitmap);
    web.Serve("/pics/last.png", png);
    // The addresses to be passed over are served as well. A search that wrongly fetched them would
    // succeed and show up in the request list and the file count.
    web.Serve("/pics/skipped.jpeg", first);
    web.Serve("/pics/skipped.gif", first);
    const std::vector<std::string> kept = {web.Url("/pics/first.jpg"), web.Url("/pics/cat.JPG"),
                                           web.Url("/pics/map.bmp"), web.Url("/pics/last.png")};
    // The second argument of ResultsPage is the offset of the next page as text. The page at 20
    // has none, and that ends the search.
    web.Page(0, ResultsPage({kept[0], web.Url("/pics/skipped.jpeg"), kept[1]}, "10"));
    web.Page(10, ResultsPage({web.Url("/pics/skipped.gif"), kept[2]}, "20"));
    web.Page(20, ResultsPage({kept[3]}));
    Search("cats");

    EXPECT_EQ(web.Starts(), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(web.PictureRequests(),
              (std::vector<std::string>{"/pics/first.jpg", "/pics/cat.JPG", "/pics/map.bmp", "/pics/last.png"}));
    QStringList keptLines;
    std::string saved;
    // One loop builds both expectations, because the memo and ImageUrl.txt list the same addresses
    // in the same order, the file with CR LF after each.
    for (const std::string& url : kept) {
        keptLines << QString::fromStdString(url);
        saved += url + "\r\n";
    }
    EXPECT_EQ(MemoLines(), keptLines);
    const QString dir = Folder("cats");
    EXPECT_EQ(FileBytes(dir + "/first.jpg"), first);
    EXPECT_EQ(FileBytes(dir + "/cat.JPG"), upper);
    EXPECT_EQ(FileBytes(dir + "/map.bmp"), bitmap);
    EXPECT_EQ(FileBytes(dir + "/last.png"), png);
    EXPECT_EQ(FileBytes(dir + "/ImageUrl.txt"), QByteArray::fromStdString(saved));
    // Four pictures and ImageUrl.txt.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 5);

    // The number after "Analyze the page" is the offset of the next page, not of the page just
    // read: page 0 links to 10.
    EXPECT_EQ(StatusesFrom("Searching the page 0").mid(0, 3),
              QStringList({"Searching the page 0", "Analyze the page 10", "downloading " + dir + "/first.jpg"}));
    EXPECT_TRUE(statuses.contains("download done " + dir + "/map.bmp"));
    // Without a next page the offset is reported as -1.
    EXPECT_EQ(StatusesFrom("Searching the page 20").mid(0, 2),
              QStringList({"Searching the page 20", "Analyze the page -1"}));
    EXPECT_EQ(form->StatusText(), "Done.4 Image Urls.");

    // The BMP was the last picture shown: the PNG is stored, never shown.
    EXPECT_EQ(form->TransitionView1->Picture().Width(), 10);
    EXPECT_EQ(form->TransitionView1->Picture().Height(), 5);
    // The search does not return while the picture is still being blended in.
    EXPECT_FALSE(form->TransitionView1->Busy());
    // The last transfer, the PNG, announced its size.
    EXPECT_EQ(form->ProgressBar1->maximum(), png.size());
    EXPECT_EQ(form->ProgressBar1->value(), png.size());
}

// A name that is taken gets a number before its extension, counted from 0: a.jpg, then a0.jpg,
// then a1.jpg.
TEST_F(SearchTest, AddressesEndingInTheSameNameAreNumbered)
{
    const QByteArray pictures[] = {Picture("JPG", 4, 4, 0xFF0000FF), Picture("JPG", 5, 5, 0xFF00FF00),
                                   Picture("JPG", 6, 6, 0xFFFF0000)};
    web.Serve("/pics/one/a.jpg", pictures[0]);
    web.Serve("/pics/two/a.jpg", pictures[1]);
    // The backslash also separates the file name from the rest. Taken from the last slash alone,
    // the name would be "three\a.jpg" and would not clash.
    web.Serve("/pics/three\\a.jpg", pictures[2]);
    web.Page(0, ResultsPage({web.Url("/pics/one/a.jpg"), web.Url("/pics/two/a.jpg"), web.Url("/pics/three\\a.jpg")}));
    Search("letters");
    EXPECT_EQ(FileBytes(Folder("letters") + "/a.jpg"), pictures[0]);
    EXPECT_EQ(FileBytes(Folder("letters") + "/a0.jpg"), pictures[1]);
    EXPECT_EQ(FileBytes(Folder("letters") + "/a1.jpg"), pictures[2]);

    // A later search of the same keywords goes on numbering.
    Search("letters");
    // The numbering looks at the files on disk, not at the current search. With a.jpg, a0.jpg and
    // a1.jpg left from the first search, the first picture of the second becomes a2.jpg.
    EXPECT_EQ(FileBytes(Folder("letters") + "/a2.jpg"), pictures[0]);
}

// The file is created before the transfer starts, so a failed transfer leaves it behind empty. The
// address stays in the list and in the final count, and the next one is tried.
TEST_F(SearchTest, FailedTransfersLeaveTheirFileAndTheSearchGoesOn)
{
    const QByteArray real = Picture("JPG", 7, 7, 0xFF808080);
    web.Serve("/pics/real.jpg", real);
    // The redirect is followed, but the file is named after the listed address: moved.jpg with the
    // bytes of real.jpg.
    web.Serve("/pics/moved.jpg", TFakeWeb::TReply{302, "", "/pics/real.jpg", {}});
    // The error reply has a body on purpose. The size check below shows that this text does not
    // end up in the picture file.
    web.Serve("/pics/broken.jpg", TFakeWeb::TReply{500, "server error page", "", {}});
    // Not a picture server at all: the address is listed, but its download
    // must fail rather than copy the local file.
    const QString secret = folder.Path("secret.jpg");
    {
        // The inner block closes the file before the search begins, so its content is on disk and
        // a copy of it would be noticed.
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("private");
    }
    // No reply is registered for missing.jpg. The working address comes last, so it is reached
    // only if the search survives the four failures before it.
    const std::vector<std::string> kept = {web.Url("/pics/missing.jpg"), web.Url("/pics/broken.jpg"),
                                           "file://" + secret.toStdString(), "ftp://127.0.0.1/x.bmp",
                                           web.Url("/pics/moved.jpg")};
    web.Page(0, ResultsPage(kept));
    Search("mixed");

    const QString dir = Folder("mixed");
    for (const char* name : {"/missing.jpg", "/broken.jpg", "/secret.jpg", "/x.bmp"}) {
        // QFileInfo gives size 0 for a file that does not exist too, so the next check is needed
        // to tell the two apart.
        EXPECT_EQ(QFileInfo(dir + name).size(), 0) << name;
        EXPECT_TRUE(QFileInfo(dir + name).isFile()) << name;
        // after[0] is the "downloading" status of this file and after[1] must be its error, with
        // nothing reported in between.
        const QStringList after = StatusesFrom("downloading " + dir + name);
        ASSERT_GE(after.size(), 2) << name;
        EXPECT_EQ(after[1], "Download Error") << name;
    }
    EXPECT_EQ(FileBytes(dir + "/moved.jpg"), real);
    EXPECT_EQ(MemoLines().size(), 5);
    EXPECT_EQ(form->StatusText(), "Done.5 Image Urls.");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
}

// The server thread queues the press of Stop and holds back the picture until it has happened. The
// picture under way is still completed, stored and counted; the next picture and the next page are
// not asked for.
TEST_F(SearchTest, StopDuringASlowPictureEndsTheSearchAfterIt)
{
    const QByteArray slow = Picture("JPG", 6, 6, 0xFF404040);
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopPressed = false;
    TFakeWeb::TReply reply{200, slow.toStdString(), "", {}};
    reply.beforeAnswer = [&] {
        // While the picture is under way the window still answers: Stop is
        // pressed from the user-interface thread's event processing.
        QMetaObject::invokeMethod(form.get(), [&] {
            form->BitBtn1->click();
            // The click comes before the flag, so the answer cannot leave before Stop has been
            // taken. The flag changes under the waiting thread's mutex, so the wake-up cannot be
            // lost.
            std::lock_guard lock(mutex);
            stopPressed = true;
            stopped.notify_all();
        }, Qt::QueuedConnection);
        std::unique_lock lock(mutex);
        // The time limit turns a window that does not answer into a failed check of stopPressed
        // instead of a test that hangs.
        stopped.wait_for(lock, std::chrono::seconds(10), [&] { return stopPressed; });
    };
    web.Serve("/pics/slow.jpg", reply);
    web.Serve("/pics/after.jpg", Picture("JPG", 6, 6, 0xFF505050));
    web.Page(0, ResultsPage({web.Url("/pics/slow.jpg"), web.Url("/pics/after.jpg")}, "10"));
    web.Page(10, ResultsPage({web.Url("/pics/after.jpg")}));
    Search("slow");

    EXPECT_TRUE(stopPressed);
    // after.jpg and the page at 10 are both served, so their absence here comes from the stop and
    // not from an error.
    EXPECT_EQ(web.Starts(), std::vector<int>{0});
    EXPECT_EQ(web.PictureRequests(), std::vector<std::string>{"/pics/slow.jpg"});
    EXPECT_EQ(FileBytes(Folder("slow") + "/slow.jpg"), slow);
    // Two statuses end a stopped search: the cancel message with the count so far, then the usual
    // closing one.
    EXPECT_EQ(StatusesFrom("Search has been canceled."),
              QStringList({"Search has been canceled.1 Image Urls.", "Done.1 Image Urls."}));
    EXPECT_EQ(FileBytes(Folder("slow") + "/ImageUrl.txt"), QByteArray::fromStdString(web.Url("/pics/slow.jpg") + "\r\n"));
}

// "abc" as the next offset is treated like no next page and reported as -1. The page at 10 is
// registered so that a search going on there would show in Starts().
TEST_F(SearchTest, NextOffsetThatIsNoNumberEndsTheSearch)
{
    web.Serve("/pics/p.jpg", Picture("JPG", 3, 3, 0xFF000000));
    web.Page(0, ResultsPage({web.Url("/pics/p.jpg")}, "abc"));
    web.Page(10, ResultsPage({}));
    Search("abc");
    EXPECT_EQ(web.Starts(), std::vector<int>{0});
    EXPECT_TRUE(statuses.contains("Analyze the page -1"));
    EXPECT_EQ(form->StatusText(), "Done.1 Image Urls.");
}

// The page at 10 links back to 0, which has been fetched. Following it would loop for ever, so the
// offset becomes -1. The picture listed on both pages is counted twice and stored twice, the
// second time as p0.jpg.
TEST_F(SearchTest, PageLinkingBackToAFetchedOffsetEndsTheSearch)
{
    web.Serve("/pics/p.jpg", Picture("JPG", 3, 3, 0xFF000000));
    web.Page(0, ResultsPage({web.Url("/pics/p.jpg")}, "10"));
    web.Page(10, ResultsPage({web.Url("/pics/p.jpg")}, "0"));
    Search("round");
    EXPECT_EQ(web.Starts(), (std::vector<int>{0, 10}));
    EXPECT_EQ(StatusesFrom("Searching the page 10").mid(0, 2),
              QStringList({"Searching the page 10", "Analyze the page -1"}));
    EXPECT_EQ(form->StatusText(), "Done.2 Image Urls.");
    EXPECT_TRUE(QFileInfo(Folder("round") + "/p0.jpg").isFile());
}

TEST_F(SearchTest, BlankKeywordsFetchNothingAndAskForKeywords)
{
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral(" \t ")}) {
        // Cleared in each round, because the check below counts the statuses of a single search.
        statuses.clear();
        // Moves the focus away first; otherwise the check below could pass without the search
        // having set it to the keyword field.
        form->BitBtn1->setFocus();
        Search(blank);
        EXPECT_TRUE(web.Targets().empty());
        EXPECT_EQ(form->focusWidget(), form->LabeledEditKeyWords);
        // Leaves out the first letter so that both "Keywords" and "keywords" match.
        EXPECT_TRUE(form->StatusText().contains("eywords")) << form->StatusText().toStdString();
        EXPECT_EQ(statuses.size(), 2) << statuses.join(" | ").toStdString();
        // With empty keywords the folder to save into would be the program folder itself, so this
        // is where a list file would turn up.
        EXPECT_FALSE(QFile::exists(folder.Path("ImageUrl.txt")));
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
}

// The keyword field is read again for each picture and once more for the list. first.jpg already
// had its path when the text changed, so it stays in "old", while second.jpg and ImageUrl.txt go
// to "new".
TEST_F(SearchTest, KeywordTextEditedDuringASearchSendsLaterPicturesToItsFolder)
{
    TFakeWeb::TReply first{200, Picture("JPG", 3, 3, 0xFF000000).toStdString(), "", {}};
    first.beforeAnswer = [&] {
        // Blocking, so the server thread answers first.jpg only after the text has been changed.
        // The window must process events during the transfer, or both threads would wait for each
        // other.
        QMetaObject::invokeMethod(form.get(), [&] { form->LabeledEditKeyWords->setText("new"); },
                                  Qt::BlockingQueuedConnection);
    };
    web.Serve("/pics/first.jpg", first);
    web.Serve("/pics/second.jpg", Picture("JPG", 3, 3, 0xFFFFFFFF));
    web.Page(0, ResultsPage({web.Url("/pics/first.jpg"), web.Url("/pics/second.jpg")}));
    Search("old");
    EXPECT_TRUE(QFileInfo(Folder("old") + "/first.jpg").isFile());
    EXPECT_TRUE(QFileInfo(Folder("new") + "/second.jpg").isFile());
    EXPECT_TRUE(QFileInfo(Folder("new") + "/ImageUrl.txt").isFile());
    EXPECT_FALSE(QFileInfo(Folder("old") + "/ImageUrl.txt").exists());
}

// Three searches in one window, each ended by one message box. The status is left at the last step
// reached, and no "Done." follows.
TEST_F(SearchTest, FailuresThatEndTheSearchWithAMessage)
{
    // A results page that fails: the status keeps the page being searched.
    Search("missing page");
    // No page is registered yet, so the request for page 0 itself fails.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("404")) << boxes.texts[0].toStdString();
    EXPECT_EQ(form->StatusText(), "Searching the page 0");
    EXPECT_FALSE(QFileInfo(Folder("missing page")).exists());

    // A picture file that cannot be created: the keywords name a folder
    // two levels deep, which the download does not make.
    boxes.texts.clear();
    web.Serve("/pics/p.jpg", Picture("JPG", 3, 3, 0xFF000000));
    web.Page(0, ResultsPage({web.Url("/pics/p.jpg"), web.Url("/pics/p.jpg")}, "10"));
    Search("no/such");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("Cannot create file")) << boxes.texts[0].toStdString();
    // The list covers both searches so far: one 0 from the search above and one from this. The
    // page at 10 is not reached.
    EXPECT_EQ(web.Starts(), (std::vector<int>{0, 0}));
    // The file is created before the picture is requested, so the failure comes before any request
    // is sent.
    EXPECT_TRUE(web.PictureRequests().empty());
    // An address enters the memo before its download begins. The first one is therefore listed
    // although it failed, and the second was never taken up.
    EXPECT_EQ(MemoLines().size(), 1);
    EXPECT_EQ(form->StatusText(), "Analyze the page 10");

    // No picture ever listed for these keywords: no folder to save into.
    boxes.texts.clear();
    // Replaces the earlier page 0. The folder is made when a picture is downloaded, so with no
    // picture there is none, and writing ImageUrl.txt fails.
    web.Page(0, ResultsPage({}));
    Search("nothing");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains("ImageUrl.txt")) << boxes.texts[0].toStdString();
    EXPECT_EQ(form->StatusText(), "Analyze the page -1");
    EXPECT_FALSE(QFileInfo(Folder("nothing")).exists());
}

// A click made while idle must not carry over: the search that follows still fetches both pages
// and both pictures.
TEST_F(SearchTest, StopWhileNoSearchRunsIsClearedByTheNextSearch)
{
    web.Serve("/pics/p.jpg", Picture("JPG", 3, 3, 0xFF000000));
    web.Page(0, ResultsPage({web.Url("/pics/p.jpg")}, "10"));
    web.Page(10, ResultsPage({web.Url("/pics/p.jpg")}));
    form->BitBtn2->click();
    Search("again");
    EXPECT_EQ(web.Starts(), (std::vector<int>{0, 10}));
    EXPECT_EQ(form->StatusText(), "Done.2 Image Urls.");
}

}  // namespace
