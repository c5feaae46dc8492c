#pragma once
// The process's resident memory, for tests that show that what a server
// sends cannot make the program hold more than a bounded amount.

namespace testing_support {

// Sanitizer builds keep freed blocks in quarantine and map shadow memory:
// their resident size says nothing about the program's own use, so tests
// check it only in plain builds.
bool ResidentSizeIsMeaningful();

// The largest resident size since construction, above the size then.
class TResidentGrowth {
public:
    TResidentGrowth();
    // In bytes; -1 when the kernel does not tell.
    long long Peak() const;

private:
    long long start_ = -1;
};

}  // namespace testing_support
