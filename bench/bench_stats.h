#pragma once
// Summaries the benchmarks share.

#include <algorithm>
#include <vector>

// The middle value (the mean of the two middle ones for an even count); 0
// for no values.
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
