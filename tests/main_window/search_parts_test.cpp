/*
 * Checks the steps of a picture search that need no window: the query address is built, the next
 * start number and the picture addresses are read from the result page, and a free path is chosen
 * and its file created. Most tests run a table of inputs with exact results through one function,
 * and the message names the row that failed. The file tests work in temporary directories and
 * depend on the order in which files are created, because a path counts as free only until its
 * file exists.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "main_window/file_errors.h"
#include "main_window/picture_file_name.h"
#include "main_window/query_url.h"
#include "main_window/results_page.h"
#include "tests/main_window/window_fixture.h"

namespace {

// The unchanging keys are in two pieces because the size part stands between them and the safe
// search part follows the second.
const std::string kFixedKeys = "&hl=en&newwindow=1&gbv=2&btnG=Google+Search&as_epq=&as_oq=&as_eq=&imgtype=";
const std::string kMiddleKeys = "&as_filetype=&imgc=&as_sitesearch=";

TEST(BuildQueryUrl, TheAddressToTheByte)
{
    // The blanks at both ends go, and each inner blank becomes its own plus sign: three blanks
    // between the words give "red+++car". The numbers are size 0, safe search level 1 and start 0.
    EXPECT_EQ(BuildQueryUrl("images.google.com", "  red   car ", 0, 1, 0),
              "http://images.google.com/images?as_q=red+++car&hl=en&newwindow=1&gbv=2&btnG=Google+Search"
              "&as_epq=&as_oq=&as_eq=&imgtype=&imgsz=&as_filetype=&imgc=&as_sitesearch=&safe=images"
              "&start=0&as_st=y");
}

TEST(BuildQueryUrl, SizeAndSafeSearchTables)
{
    // Size 0 keeps the key with an empty value, while a number outside the table drops the key
    // altogether. The levels below drop theirs in the same way, and the loops try all 35 pairs.
    const std::pair<int, std::string> sizes[] = {
        {0, "&imgsz="}, {1, "&imgsz=icon"}, {2, "&imgsz=small"}, {3, "&imgsz=xxlarge"}, {4, "&imgsz=huge"},
        {-1, ""}, {5, ""},
    };
    const std::pair<int, std::string> levels[] = {
        {0, "&safe=off"}, {1, "&safe=images"}, {2, "&safe=active"}, {-1, ""}, {3, ""},
    };
    for (const auto& [size, sizePart] : sizes)
        for (const auto& [safe, safePart] : levels)
            EXPECT_EQ(BuildQueryUrl("127.0.0.1:8080", "cat", size, safe, 40),
                      "http://127.0.0.1:8080/images?as_q=cat" + kFixedKeys + sizePart + kMiddleKeys + safePart +
                          "&start=40&as_st=y")
                << size << " " << safe;
}

TEST(BuildQueryUrl, OnlyBlanksChangeAndOnlyCode32AndBelowIsTrimmed)
{
    const std::string start = "http://h/images?as_q=";
    const std::string rest = kFixedKeys + "&imgsz=" + kMiddleKeys + "&safe=off&start=0&as_st=y";
    // Tab, code 1, carriage return and line feed disappear at the ends. Inside, "&", "#", "+" and
    // "%20" pass through unchanged, so the keywords are not percent-encoded. The no-break space is
    // code 160 and stays even at the ends. Blanks alone leave an empty value.
    const std::pair<QString, std::string> cases[] = {
        {"\t\x01 a&b#c+d%20 \r\n", "a&b#c+d%20"},
        {QString::fromUtf8("caf\xc3\xa9 cr\xc3\xa8me"), "caf\xc3\xa9+cr\xc3\xa8me"},
        {QString::fromUtf8("\xc2\xa0nbsp\xc2\xa0"), "\xc2\xa0nbsp\xc2\xa0"},  // not code 32 or below
        {"   ", ""},
    };
    for (const auto& [keywords, value] : cases)
        EXPECT_EQ(BuildQueryUrl("h", keywords, 0, 0, 0), start + value + rest) << value;
}

TEST(ReadNextStart, NumberAfterTheLastStartThatAnAmpersandFollows)
{
    // The last "start=" with an "&" somewhere after it is chosen first, and only then is its text
    // read. If that text is no number the answer is -1, with no return to an earlier key:
    // "start=10& start=abc&" gives -1, not 10. Letter case matters, a longer key such as
    // "as_start=" matches too, and negative or too large numbers also give -1.
    const std::pair<std::string, int> cases[] = {
        {"<a href=\"/images?q=x&start=20&sa=N\">2</a> <a href=\"/images?q=x&start=40&sa=N\">3</a>", 40},
        {"start=10&x start=20", 10},         // the last "start=" has no "&" after it
        {"start=10&x start=20 and later &", -1},  // "20 and later " is no number
        {"start=10& start=abc&", -1},
        {"as_start=7&", 7},
        {"start=-1&", -1},
        {"start=&", -1},
        {"start=12", -1},
        {"START=12&", -1},
        {"", -1},
        {"start=99999999999&", -1},
        {"start=0&", 0},
        // Several keys before one "&": the last of them counts.
        {"start=1 start=2 start=3&", 3},
        {"start=1 start=2&x start=3", 2},
        {"start=4&start=5&", 5},
        {"start=start=6&", 6},
    };
    for (const auto& [page, next] : cases)
        EXPECT_EQ(ReadNextStart(page), next) << page;
}

// Collects addresses until Next returns false. The marks are the ones used in the result pages of
// these tests.
std::vector<std::string> Links(const std::string& page)
{
    TImageLinkScanner scanner(page, "imgurl=", "&imgrefurl");
    std::vector<std::string> links;
    std::string value;
    while (scanner.Next(value))
        links.push_back(value);
    return links;
}

TEST(ImageLinkScanner, MarksInAnyCaseAddressesAsWritten)
{
    EXPECT_EQ(Links("x imgurl=http://a/1.jpg&imgrefurl=p ImgUrl=http://a/2.PNG&IMGREFURL=q "
                    "IMGURL=http://a/%20x&amp;.bmp&imgRefUrl z"),
              (std::vector<std::string>{"http://a/1.jpg", "http://a/2.PNG", "http://a/%20x&amp;.bmp"}));
    // An address of no characters still counts as found, so the result holds one empty string. The
    // second start mark has no end mark after it and ends the scan.
    EXPECT_EQ(Links("imgurl=&imgrefurl imgurl=b.jpg"), std::vector<std::string>{""});  // no end mark: done
    EXPECT_EQ(Links("no marks here"), std::vector<std::string>{});
    // The end mark stays in front: an "imgurl=" inside the referrer part is found.
    EXPECT_EQ(Links("imgurl=a.jpg&imgrefurl=imgurl=b.jpg&imgrefurl"), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    // The start mark in letters other than a to z does not fold: ü stays ü.
    EXPECT_EQ(Links("\xc3\xbcimgurl=a.jpg&imgrefurl"), std::vector<std::string>{"a.jpg"});
}

TEST(ImageLinkScanner, EmptyMarksAreFoundNowhere)
{
    // Found everywhere, an empty pair of marks would never let the scan end.
    const std::string page = "a=1.jpg| a=2.jpg|";
    // Each pair has at least one empty mark, and the very first Next must return false.
    const std::pair<const char*, const char*> marks[] = {{"", ""}, {"", "|"}, {"a=", ""}};
    for (const auto& [start, end] : marks) {
        TImageLinkScanner scanner(page, start, end);
        std::string value;
        EXPECT_FALSE(scanner.Next(value)) << '"' << start << "\" \"" << end << '"';
    }
}

TEST(ImageLinkScanner, SkipIsSevenWhateverTheMark)
{
    // The address begins seven characters after the start of the mark, which is the length of
    // "imgurl=". With the four letters of "src=" the skip also swallows "abc", leaving
    // "defghij.jpg". The end mark is found although its case differs.
    const std::string page = "..src=abcdefghij.jpg|end";
    TImageLinkScanner scanner(page, "src=", "|END");
    std::string value;
    ASSERT_TRUE(scanner.Next(value));
    EXPECT_EQ(value, "defghij.jpg");
}

TEST(HasPictureEnding, LastThreeCharactersInAnyCase)
{
    // No dot is needed, so "jpg" and "xjpg" pass. "a.jpeg" ends in "peg" and fails, as does an
    // address with a query after the ending, and two characters are too few.
    const std::pair<std::string, bool> cases[] = {
        {"a.jpg", true}, {"a.JPG", true}, {"a.Bmp", true}, {"a.png", true}, {"jpg", true}, {"PNG", true},
        {"a.jpeg", false}, {"a.gif", false}, {"a.jpg?x=1", false}, {"pg", false}, {"", false}, {"xjpg", true},
    };
    for (const auto& [address, kept] : cases)
        EXPECT_EQ(HasPictureEnding(address), kept) << address;
}

TEST(GetUrlFileName, TextAfterTheLastSlashOrBackslash)
{
    // A query is not cut off first, so a slash inside it counts and "p.jpg?s=1/2" gives "2". An
    // address that ends in a slash gives an empty name.
    const std::pair<std::string, std::string> cases[] = {
        {"http://a.com/x/cat.JPG", "cat.JPG"}, {"http://a.com/x\\y\\z.jpg", "z.jpg"},
        {"http://a.com/p.jpg?s=1/2", "2"}, {"http://a.com/dir/", ""}, {"plain.jpg", "plain.jpg"},
        {"http://a.com/a\\b/c.png", "c.png"},
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(GetUrlFileName(url), name) << url;
}

TEST(FreePicturePath, NumbersGoBeforeTheLastFourCharacters)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString a = dir.filePath("a.jpg");
    EXPECT_EQ(FreePicturePath(folder, "a.jpg"), a);
    // The first number is 0, not 1. Each round creates the file it was just offered, which pushes
    // the next answer one higher.
    const QString expected[] = {dir.filePath("a0.jpg"), dir.filePath("a1.jpg"), dir.filePath("a2.jpg")};
    QFile(a).open(QIODevice::WriteOnly);
    for (const QString& next : expected) {
        EXPECT_EQ(FreePicturePath(folder, "a.jpg"), next);
        QFile(next).open(QIODevice::WriteOnly);
    }
    // A gap is taken first; a folder of the name does not count as taken.
    QFile::remove(dir.filePath("a0.jpg"));
    EXPECT_EQ(FreePicturePath(folder, "a.jpg"), dir.filePath("a0.jpg"));
    // With only a folder called b.jpg there, the name is returned without a number.
    QDir(dir.path()).mkdir("b.jpg");
    EXPECT_EQ(FreePicturePath(folder, "b.jpg"), dir.filePath("b.jpg"));
}

TEST(FreePicturePath, ShortAndDotNamesStayInsideTheFolder)
{
    // The keywords folder has a neighbour whose name the old numbering of
    // a three-letter name would have reached ("kw" + "0" + "/jpg").
    QTemporaryDir base;
    const QString folder = base.filePath("kw");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QDir().mkdir(base.filePath("kw0")));
    // These two files make "jpg" and ".bmp" taken, so both names need a number.
    QFile(folder + "/jpg").open(QIODevice::WriteOnly);
    QFile(folder + "/.bmp").open(QIODevice::WriteOnly);
    // A name of four characters or fewer has nothing in front of its ending, so the number goes to
    // the very front. The empty name, "." and ".." get a number although no file was made for
    // them; without it they would mean the folder itself or its parent. "x" is free and stays as
    // it is.
    const std::pair<QString, QString> cases[] = {
        {"jpg", "0jpg"}, {".bmp", "0.bmp"}, {"", "0"}, {".", "0."}, {"..", "0.."}, {"x", "x"},
    };
    for (const auto& [name, chosen] : cases)
        EXPECT_EQ(FreePicturePath(folder, name), folder + "/" + chosen) << name.toStdString();
}

TEST(CreatePictureFile, ANameWithAZeroCharacterIsRefusedNotCutShort)
{
    QTemporaryDir dir;
    const QString earlier = dir.filePath("a.jpg");
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier picture");
    }
    // File functions that take C strings stop at the zero character, so this path would reach
    // a.jpg, which already holds a picture.
    const QString hostile = dir.filePath(QStringLiteral("a.jpg") + QChar(0) + QStringLiteral(".jpg"));
    const QString path = FreePicturePath(dir.path(), QFileInfo(hostile).fileName());
    QFile file;
    try {
        CreatePictureFile(file, path);
        // Reached only if no exception was thrown, so a silent success fails the test.
        ADD_FAILURE() << "created";
    } catch (const EFileCreateError& e) {
        // The message writes the zero character as a backslash and a 0, so the whole name stays
        // readable.
        EXPECT_NE(std::string(e.what()).find("a.jpg\\0.jpg"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(file.isOpen());
    QFile kept(earlier);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier picture");

    // The same QFile object is used again: the refusal left it closed and fit for an ordinary
    // name.
    CreatePictureFile(file, dir.filePath("b.jpg"));
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(QFileInfo(dir.filePath("b.jpg")).isFile());
}

}  // namespace
