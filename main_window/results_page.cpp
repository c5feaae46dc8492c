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
// with its letters a to z in upper case.
std::size_t FindUpper(const std::string& text, const std::string& upperMark, std::size_t from)
{
    if (upperMark.size() > text.size())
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
    std::string value = "-1";
    std::size_t rest = 0;
    for (;;) {
        const std::size_t key = page.find(kKey, rest);
        if (key == std::string::npos)
            break;
        rest = key + kKey.size();
        const std::size_t amp = page.find('&', rest);
        if (amp == std::string::npos)
            break;
        value = page.substr(rest, amp - rest);
    }
    int number = -1;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    return error == std::errc() && stop == end && !value.empty() ? number : -1;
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
