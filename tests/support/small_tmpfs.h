#pragma once
// A small tmpfs mounted over a folder, to play a full disk with the real
// file system calls. The mount lives in a mount namespace private to the
// calling thread (and the threads it starts later), so nothing outside the
// test sees it; where the namespace or the mount is refused (no
// privilege), Mounted() is false and Reason() says why.

#include <cstddef>
#include <string>

namespace testing_support {

class TSmallTmpfs {
public:
    TSmallTmpfs(const std::string& folder, std::size_t bytes);
    ~TSmallTmpfs();
    TSmallTmpfs(const TSmallTmpfs&) = delete;
    TSmallTmpfs& operator=(const TSmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace testing_support
