#pragma once
// What the picture search answers in the desktop test: three results pages
// with a dozen JPG, BMP and PNG pictures of plain, distinct colours (so a
// screenshot tells which one shows), one address that answers 404, and
// addresses that the search must skip.

#include <QRgb>

#include <string>
#include <vector>

#include "tests/e2e/picture_service.h"

namespace e2e {

struct TFixturePicture {
    std::string path;        // on the server
    std::string storedName;  // the file name in the keywords folder
    QRgb colour;
    bool shown;              // JPG and BMP are shown, PNG only stored
    std::string body;        // the file as served; empty for the 404 address
};

struct TSearchFixture {
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 180;

    std::string keywords;                  // as typed
    std::string queryKeywords;             // as the query carries them
    std::vector<int> pageOffsets;          // in the order the search asks for them
    std::vector<TFixturePicture> listed;   // in page order: what "ImageUrl.txt" lists
    std::vector<std::string> skippedPaths; // addresses that must not be fetched
    std::string notice;                    // body of the notice file

    std::vector<std::string> ListedUrls(const TPictureService& service) const;
    const TFixturePicture* ByColour(QRgb colour) const;
    // The last picture that the search page shows.
    const TFixturePicture& LastShown() const;
};

// Makes the pictures and puts pages, pictures and notice on the service.
TSearchFixture ServeSearchFixture(TPictureService& service);

}  // namespace e2e
