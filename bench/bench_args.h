#pragma once
// Command-line pieces the benchmarks share.

#include <cstdio>
#include <string>
#include <vector>

#include "picture_show/transitions/style_table.h"

// A list like "1-57,118,168" into style numbers, each 1..kStyleCount.
inline bool ParseStyleList(const std::string& list, std::vector<int>& styles)
{
    std::size_t pos = 0;
    while (pos < list.size()) {
        const std::size_t comma = list.find(',', pos);
        const std::string item = list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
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
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return !styles.empty();
}
