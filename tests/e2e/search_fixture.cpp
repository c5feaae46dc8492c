/*
 * Builds a small picture search in memory and puts it on the service: single-colour pictures,
 * results pages that link to them, and a notice. The returned fixture describes the same content,
 * so a test can compare what a program fetched, stored or showed with what was served. The service
 * must be started first, because the pages contain full addresses with its port.
 */
#include "tests/e2e/search_fixture.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace e2e {
namespace {

std::string Encode(QRgb colour, const char* format)
{
    QImage image(TSearchFixture::kWidth, TSearchFixture::kHeight, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, 95))
        throw std::runtime_error(std::string("cannot write a ") + format + " picture");
    return bytes.toStdString();
}

const char* FormatOf(const std::string& path)
{
    // Takes the last three characters, so the path needs at least that many. Anything but jpg and
    // bmp becomes PNG, even ".jpeg", which yields "peg".
    const std::string ext = path.substr(path.size() - 3);
    if (ext == "jpg" || ext == "JPG")
        return "JPG";
    if (ext == "bmp" || ext == "BMP")
        return "BMP";
    return "PNG";
}

const char* ContentTypeOf(const char* format)
{
    // Copied to a string so that == compares the text and not the pointers.
    const std::string f = format;
    return f == "JPG" ? "image/jpeg" : f == "BMP" ? "image/bmp" : "image/png";
}

// A results entry as the service writes it: the address sits between the
// "imgurl=" and "&imgrefurl" of a link.
std::string Entry(const std::string& url, const char* startMark = "imgurl=")
{
    return "<td><a href=\"/imgres?" + std::string(startMark) + url
           + "&imgrefurl=http://example.org/page.html&h=180&w=240&sz=12\">"
             "<img src=\"/thumb.jpg\"></a></td>\n";
}

std::string Page(const std::string& entries, const std::string& next)
{
    return "<html><head><title>red cars - Picture Search</title></head><body>\n"
           "<table><tr>\n"
           + entries + "</tr></table>\n" + next + "</body></html>\n";
}

std::string NextLink(int start)
{
    return "<a href=\"/images?q=red+cars&hl=en&start=" + std::to_string(start)
           + "&sa=N\">Next</a>\n";
}

}  // namespace

// Includes the address that answers 404, since it is listed like the others. The order is that of
// the pages.
std::vector<std::string> TSearchFixture::ListedUrls(const TPictureService& service) const
{
    std::vector<std::string> urls;
    for (const auto& p : listed)
        urls.push_back(service.Url(p.path));
    return urls;
}

// The match is exact, so pass a colour from the fixture and not one sampled from a screenshot,
// where JPG compression may have moved it. The pointer goes into listed and is null when no
// picture has the colour.
const TFixturePicture* TSearchFixture::ByColour(QRgb colour) const
{
    for (const auto& p : listed) {
        if (p.colour == colour)
            return &p;
    }
    return nullptr;
}

const TFixturePicture& TSearchFixture::LastShown() const
{
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        // Both tests are needed: the 404 picture counts as shown by its extension but has no body.
        // With the rows below, the search passes over dots.PNG and ends at magenta.bmp.
        if (it->shown && !it->body.empty())
            return *it;
    }
    throw std::logic_error("the fixture shows no picture");
}

TSearchFixture ServeSearchFixture(TPictureService& service)
{
    TSearchFixture f;
    f.keywords = "red cars";
    f.queryKeywords = "red+cars";
    // One offset for each row group in pages, in the same order. The loop below uses them both to
    // store a page and to link to the next.
    f.pageOffsets = {0, 10, 20};
    f.notice = "[notice]\nmessage=Welcome to Vistagrab\n";

    // path, stored name, colour; per page. The colours keep at least 60
    // apart in some channel from each other and from the beige texture.
    struct TRow {
        const char* path;
        const char* storedName;
        QRgb colour;
    };
    // Two paths end in red.jpg, so the second has the stored name red0.jpg. Row order matters, as
    // it becomes the order of listed and so decides LastShown.
    const std::vector<std::vector<TRow>> pages = {
        {{"/photos/red.jpg", "red.jpg", qRgb(220, 40, 40)},
         {"/photos/green.bmp", "green.bmp", qRgb(40, 170, 60)},
         {"/photos/shapes.png", "shapes.png", qRgb(0, 100, 100)},
         {"/photos/blue.JPG", "blue.JPG", qRgb(40, 70, 220)}},
        {{"/photos/orange.jpg", "orange.jpg", qRgb(240, 140, 20)},
         {"/other/red.jpg", "red0.jpg", qRgb(130, 40, 170)},
         {"/photos/gone.jpg", "gone.jpg", qRgb(0, 0, 0)},
         {"/photos/cyan.bmp", "cyan.bmp", qRgb(30, 190, 200)},
         {"/photos/lines.png", "lines.png", qRgb(120, 120, 0)}},
        {{"/photos/yellow.bmp", "yellow.bmp", qRgb(230, 220, 40)},
         {"/photos/pink.jpg", "pink.jpg", qRgb(250, 120, 180)},
         {"/photos/magenta.bmp", "magenta.bmp", qRgb(200, 30, 200)},
         {"/photos/dots.PNG", "dots.PNG", qRgb(20, 20, 100)}},
    };
    f.skippedPaths = {"/anim/spinner.gif", "/photos/large.jpeg"};
    service.SetFile("/anim/spinner.gif", "GIF89a", "image/gif");
    // Served as a real picture, so a client that wrongly asks for it gets an answer. The format is
    // given outright because FormatOf would choose PNG for this name.
    service.SetFile("/photos/large.jpeg", Encode(qRgb(255, 255, 255), "JPG"), "image/jpeg");

    for (std::size_t page = 0; page < pages.size(); ++page) {
        std::string entries;
        for (const auto& row : pages[page]) {
            TFixturePicture picture{row.path, row.storedName, row.colour, false, {}};
            const char* format = FormatOf(row.path);
            picture.shown = std::string(format) != "PNG";
            // This path gets no file on the service, which makes it answer 404, and its body stays
            // empty to mark that.
            if (std::string(row.path) != "/photos/gone.jpg") {
                picture.body = Encode(row.colour, format);
                service.SetFile(row.path, picture.body, ContentTypeOf(format));
            }
            // One page writes the start mark in another case, as services do.
            entries += Entry(service.Url(row.path), page == 1 ? "ImgUrl=" : "imgurl=");
            f.listed.push_back(picture);
        }
        // These links stand on the first page but stay out of listed.
        if (page == 0) {
            entries += Entry(service.Url("/anim/spinner.gif"));
            entries += Entry(service.Url("/photos/large.jpeg"));
        }
        const bool last = page + 1 == pages.size();
        // Page 0 links to start=10 and page 1 to start=20; the last page has no link, which ends
        // the chain.
        const std::string next = last ? std::string("<p>End of results</p>\n")
                                      : NextLink(f.pageOffsets[page + 1]);
        service.SetResultsPage(f.pageOffsets[page], Page(entries, next));
    }
    service.SetFile("/mirador.txt", f.notice, "text/plain");
    return f;
}

}  // namespace e2e
