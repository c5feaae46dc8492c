#pragma once
// What the search reads from a results page: the next page offset and the
// picture addresses. The page is the body as received, byte for byte.

#include <cstddef>
#include <string>

// The number after the last "start=" (exact case) that has a "&" somewhere
// after it, up to the first such "&"; -1 when there is none or that text
// is no decimal integer. "start=" also counts inside longer keys.
int ReadNextStart(const std::string& page);

// Walks the addresses between a start mark and an end mark, both found
// without regard to ASCII letter case. After a start mark the address
// begins 7 characters after the mark's start (right after "imgurl=",
// whatever mark is given); the end mark stays in front for the next search.
class TImageLinkScanner {
public:
    // The scanner reads the caller's page, which must outlive it.
    TImageLinkScanner(const std::string& page, std::string startMark, std::string endMark);
    TImageLinkScanner(std::string&& page, std::string startMark, std::string endMark) = delete;

    // The next address (possibly empty); false when no further pair exists.
    bool Next(std::string& value);

private:
    const std::string& page_;
    std::string startMark_;
    std::string endMark_;
    std::size_t rest_ = 0;
};

// The last three characters (all of a shorter address), in any case, are
// "JPG", "BMP" or "PNG".
bool HasPictureEnding(const std::string& address);
