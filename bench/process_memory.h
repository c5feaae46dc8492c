#pragma once
// This process's resident memory, for the memory benchmarks.

#include <cstdlib>
#include <fstream>
#include <string>

// A field of /proc/self/status in kB (VmRSS now, VmHWM the peak), or -1.
inline long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

// Starts the peak over from the memory in use now.
inline bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}
