// Arbitrary bytes as a results page, scanned the way the search scans it:
// the next offset must be what the page says after its last "start=" that
// a "&" follows; every address must be a piece of the page that an end mark
// follows; the scan must end. With the first byte odd, the two marks come
// from the input too (length-prefixed), so that odd marks are tried.

#include <cstdlib>
#include <string>

#include "main_window/results_page.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The offset by its definition, read from the end of the page.
int ExpectedNextStart(const std::string& page)
{
    const std::size_t lastAmp = page.rfind('&');
    if (lastAmp == std::string::npos || lastAmp < 6)
        return -1;
    const std::size_t key = page.rfind("start=", lastAmp - 6);
    if (key == std::string::npos)
        return -1;
    const std::size_t begin = key + 6;
    const std::string value = page.substr(begin, page.find('&', begin) - begin);
    if (value.empty())
        return -1;
    std::size_t digits = value[0] == '-' ? 1 : 0;
    if (digits == value.size())
        return -1;
    long long number = 0;
    for (std::size_t i = digits; i < value.size(); ++i) {
        if (value[i] < '0' || value[i] > '9')
            return -1;
        number = number * 10 + (value[i] - '0');
        if (number > 2147483648LL)
            return -1;
    }
    if (digits)
        number = -number;
    return number < -2147483648LL || number > 2147483647LL ? -1 : static_cast<int>(number);
}

std::string TakeMark(const std::uint8_t*& data, std::size_t& size)
{
    if (size == 0)
        return {};
    const std::size_t length = std::min<std::size_t>(data[0] % 16, size - 1);
    std::string mark(reinterpret_cast<const char*>(data + 1), length);
    data += 1 + length;
    size -= 1 + length;
    return mark;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string startMark = "imgurl=";
    std::string endMark = "&imgrefurl";
    if (size > 0 && (data[0] & 1)) {
        ++data;
        --size;
        startMark = TakeMark(data, size);
        endMark = TakeMark(data, size);
    }
    const std::string page(reinterpret_cast<const char*>(data), size);

    if (ReadNextStart(page) != ExpectedNextStart(page))
        std::abort();

    const std::string upperPage = Upper(page);
    const std::string upperEnd = Upper(endMark);
    TImageLinkScanner links(page, startMark, endMark);
    std::string value;
    std::size_t from = 0;
    std::size_t found = 0;
    while (links.Next(value)) {
        // Every pair moves on by at least one character, so a page cannot
        // hold more pairs than characters.
        if (++found > page.size() + 1)
            std::abort();
        // The address stands in the page with the end mark right after it.
        const std::size_t at = page.find(value, from);
        bool followed = false;
        for (std::size_t p = at; p != std::string::npos; p = page.find(value, p + 1))
            if (upperPage.compare(p + value.size(), upperEnd.size(), upperEnd) == 0) {
                followed = true;
                from = p;
                break;
            }
        if (!followed)
            std::abort();
        if (HasPictureEnding(value) != HasPictureEnding(Upper(value)))
            std::abort();
    }
    return 0;
}
