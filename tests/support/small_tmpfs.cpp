#include "tests/support/small_tmpfs.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace testing_support {

namespace {

// Once per thread: a copy of the mount namespace whose mounts and unmounts
// do not propagate back. An empty text when that worked.
std::string EnterPrivateMountNamespace()
{
    static thread_local const std::string failure = [] {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making / private: ") + std::strerror(errno);
        return std::string();
    }();
    return failure;
}

}  // namespace

TSmallTmpfs::TSmallTmpfs(const std::string& folder, std::size_t bytes) : folder_(folder)
{
    reason_ = EnterPrivateMountNamespace();
    if (!reason_.empty())
        return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        reason_ = "mount -t tmpfs: " + std::string(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

TSmallTmpfs::~TSmallTmpfs()
{
    if (mounted_)
        umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace testing_support
