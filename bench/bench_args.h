#pragma once
// Command-line pieces the benchmarks share.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture_show/transitions/style_table.h"

// A list like "1-57,118,168" into style numbers, each 1..kStyleCount.
// Calls `parseItem` on each comma-separated item of `list`, an empty one
// included; false when the list is empty or an item does not parse.
template <class ParseItem>
bool ParseCommaList(const std::string& list, ParseItem parseItem)
{
    if (list.empty())
        return false;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t comma = list.find(',', pos);
        if (!parseItem(list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos)))
            return false;
        if (comma == std::string::npos)
            return true;
        pos = comma + 1;
    }
}

inline bool ParseStyleList(const std::string& list, std::vector<int>& styles)
{
    return ParseCommaList(list, [&](const std::string& item) {
        int a = 0, b = 0;
        if (std::sscanf(item.c_str(), "%d-%d", &a, &b) == 2) {
        } else if (std::sscanf(item.c_str(), "%d", &a) == 1) {
            b = a;
        } else {
            return false;
        }
        if (a < 1 || b > kStyleCount || a > b)
            return false;
        for (int s = a; s <= b; ++s)
            styles.push_back(s);
        return true;
    });
}

// The number given to `option`, into `value` when it lies in [lo, hi];
// otherwise says what the option wants and returns false.
inline bool ParseNumberOption(const char* option, const char* text, int lo, int hi, int& value)
{
    const int n = std::atoi(text);
    if (n < lo || n > hi) {
        std::fprintf(stderr, "bad %s, want %d..%d\n", option, lo, hi);
        return false;
    }
    value = n;
    return true;
}

// A picture size of the command line.
struct TSize {
    int W, H;
};

// A list like "1920x1080,6000x4000" into sizes, each side at least 1.
inline bool ParseSizes(const std::string& list, std::vector<TSize>& sizes)
{
    return ParseCommaList(list, [&](const std::string& item) {
        TSize s{};
        if (std::sscanf(item.c_str(), "%dx%d", &s.W, &s.H) != 2 || s.W < 1 || s.H < 1)
            return false;
        sizes.push_back(s);
        return true;
    });
}

// --styles and --size: on a bad value, says what the option wants and
// returns false.
inline bool ParseStylesOption(const char* text, std::vector<int>& styles)
{
    if (ParseStyleList(text, styles))
        return true;
    std::fprintf(stderr, "bad --styles, want a list like 1-57,118\n");
    return false;
}

inline bool ParseSizeOption(const char* text, int& w, int& h)
{
    if (std::sscanf(text, "%dx%d", &w, &h) == 2 && w >= 1 && h >= 1)
        return true;
    std::fprintf(stderr, "bad --size, want WxH\n");
    return false;
}
