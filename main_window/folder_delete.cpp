#include "main_window/folder_delete.h"

#include "main_window/folder_listing.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// A name that is "." or ".." once blanks and control characters are cut
// from both ends is passed over; such an entry stays, and so does its
// folder.
bool IsDotEntry(const QString& name)
{
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name.at(first).unicode() <= 32)
        ++first;
    while (last > first && name.at(last - 1).unicode() <= 32)
        --last;
    const QStringView core = QStringView(name).mid(first, last - first);
    return core == u"." || core == u"..";
}

// The folder `name` inside `parentFd`, opened only when it is a directory
// itself: never through a link, and without waiting on a FIFO that has just
// taken its place. -1 otherwise.
int OpenFolderAt(int parentFd, const QByteArray& name)
{
    return openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// The names in an open folder, read in full before any is deleted, in the
// order in which the file system returns them.
std::vector<QByteArray> FolderNames(DIR* dir)
{
    std::vector<QByteArray> names;
    while (const dirent* raw = readdir(dir))
        names.emplace_back(raw->d_name);
    return names;
}

// Any entry but a directory, unless it is marked read-only (a link never
// is); the entry as it stands at this moment is judged.
void DeleteFileAt(int dirFd, const QByteArray& name)
{
    struct stat info {};
    if (fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISDIR(info.st_mode) || IsReadOnlyEntry(info))
        return;
    unlinkat(dirFd, name.constData(), 0);
}

void DeleteLevelAt(int parentFd, const QByteArray& name, const TFolderPause& pauseAfterLevel);

void DeleteEntryAt(int dirFd, const QByteArray& name, const TFolderPause& pauseAfterLevel)
{
    struct stat info {};
    if (fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (IsPlainFolderEntry(QFile::decodeName(name), info))
        DeleteLevelAt(dirFd, name, pauseAfterLevel);
    else
        DeleteFileAt(dirFd, name);
}

// One folder level: its entries through its own handle, the pause, then
// the folder's removal from its parent. Anything but a folder that has
// taken the folder's place meanwhile, such as a link, goes as a file does.
void DeleteLevelAt(int parentFd, const QByteArray& name, const TFolderPause& pauseAfterLevel)
{
    {
        const int fd = OpenFolderAt(parentFd, name);
        const DirHandle folder(fd >= 0 ? fdopendir(fd) : nullptr);
        if (fd >= 0 && !folder)
            close(fd);
        if (folder) {
            for (const QByteArray& entry : FolderNames(folder.get())) {
                if (!IsDotEntry(QFile::decodeName(entry)))
                    DeleteEntryAt(dirfd(folder.get()), entry, pauseAfterLevel);
            }
        }
    }
    if (pauseAfterLevel)
        pauseAfterLevel();
    if (unlinkat(parentFd, name.constData(), AT_REMOVEDIR) != 0 && errno == ENOTDIR)
        DeleteFileAt(parentFd, name);
}

}  // namespace

void DeleteFolder(const QString& path, const TFolderPause& pauseAfterLevel)
{
    // The folder that holds `path` (the base folder, for a keyword folder)
    // is reached by its path, once; everything below goes by handle.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    const QString parent = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
    const QByteArray name = QFile::encodeName(trimmed.mid(slash + 1));
    const TFd parentFd(open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (parentFd.Get() < 0 || name.isEmpty()) {
        if (pauseAfterLevel)
            pauseAfterLevel();
        return;
    }
    DeleteLevelAt(parentFd.Get(), name, pauseAfterLevel);
}

bool DeleteEmptyFile(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (lstat(encoded.constData(), &info) != 0)
        return false;
    // A file marked read-only is kept, as the mark asks, even where the
    // folder would let it go.
    if (!S_ISREG(info.st_mode) || info.st_size != 0 || IsReadOnlyEntry(info))
        return false;
    return unlink(encoded.constData()) == 0;
}
