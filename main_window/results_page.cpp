#include "main_window/results_page.h"

#include <charconv>

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        c = UpperAscii(c);
    return text;
}

// The first place at or after `from` where `upperMark` matches the text
// with its letters a to z in upper case. An empty mark is found nowhere:
// found everywhere, it would let a scan stand still at the page's end.
std::size_t FindUpper(const std::string& text, const std::string& upperMark, std::size_t from)
{
    if (upperMark.empty() || upperMark.size() > text.size())
        return std::string::npos;
    for (std::size_t i = from; i + upperMark.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < upperMark.size() && UpperAscii(text[i + k]) == upperMark[k])
            ++k;
        if (k == upperMark.size())
            return i;
    }
    return std::string::npos;
}

constexpr std::size_t kStartMarkSkip = 7;  // the length of "imgurl="

}  // namespace

int ReadNextStart(const std::string& page)
{
    static const std::string kKey = "start=";
    // The value runs from after a key to the first "&" after it. Keys come
    // in page order, so that "&" only moves on when a later key passes it:
    // each part of the page is searched once, however many keys it holds.
    std::size_t valueBegin = std::string::npos;
    std::size_t valueEnd = 0;
    std::size_t amp = 0;
    for (std::size_t key = page.find(kKey); key != std::string::npos; key = page.find(kKey, key + kKey.size())) {
        const std::size_t rest = key + kKey.size();
        if (amp < rest)
            amp = page.find('&', rest);
        if (amp == std::string::npos)
            break;
        valueBegin = rest;
        valueEnd = amp;
    }
    if (valueBegin == std::string::npos || valueBegin == valueEnd)
        return -1;
    int number = -1;
    const char* begin = page.data() + valueBegin;
    const char* end = page.data() + valueEnd;
    const auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && stop == end ? number : -1;
}

TImageLinkScanner::TImageLinkScanner(const std::string& page, std::string startMark, std::string endMark)
    : page_(page), startMark_(UpperAscii(std::move(startMark))), endMark_(UpperAscii(std::move(endMark)))
{
}

bool TImageLinkScanner::Next(std::string& value)
{
    const std::size_t mark = FindUpper(page_, startMark_, rest_);
    if (mark == std::string::npos)
        return false;
    rest_ = std::min(mark + kStartMarkSkip, page_.size());
    const std::size_t end = FindUpper(page_, endMark_, rest_);
    if (end == std::string::npos)
        return false;
    value = page_.substr(rest_, end - rest_);
    rest_ = end;
    return true;
}

bool HasPictureEnding(const std::string& address)
{
    const std::string last = UpperAscii(address.size() <= 3 ? address : address.substr(address.size() - 3));
    return last == "JPG" || last == "BMP" || last == "PNG";
}
