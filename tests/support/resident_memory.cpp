/*
 * Measures growth from the kernel's own figures in /proc/self/status: the constructor resets the
 * peak and notes the current size, and Peak subtracts that from the later high-water mark.
 */
#include "tests/support/resident_memory.h"

#include <fstream>
#include <string>

namespace testing_support {

namespace {

// A field of /proc/self/status in bytes, or -1.
long long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    // A line reads like "VmRSS:   1234 kB"; stoll skips the blanks and stops at the unit, so this
    // gives 1234 * 1024 = 1263616.
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, key.size(), key) == 0)
            return std::stoll(line.substr(key.size())) * 1024;
    return -1;
}

}  // namespace

bool ResidentSizeIsMeaningful()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

TResidentGrowth::TResidentGrowth()
{
    // Writing 5 starts the peak (VmHWM) over from the resident size now.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Flushing here brings out a refused write; start_ then stays -1 and Peak returns -1.
    if (clear.flush())
        start_ = StatusBytes("VmRSS");
}

long long TResidentGrowth::Peak() const
{
    const long long peak = StatusBytes("VmHWM");
    return start_ < 0 || peak < 0 ? -1 : peak - start_;
}

}  // namespace testing_support
