#include "main_window/folder_listing.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsInGroup(gid_t group)
{
    // The effective group is compared first because getgroups() may leave it out of its list.
    if (group == getegid())
        return true;
    // A size of 0 only asks for the count. If the second call fails it returns -1, the loop does
    // not run and the answer is false.
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == group)
            return true;
    return false;
}

// Read-only stands for the write bit of the permission class that applies
// to the user. The bits are read rather than asked of access(), because
// access() lets the superuser write everywhere and a folder marked read-only
// would then still be listed.
bool UserWriteBitSet(const struct stat& info)
{
    // Exactly one class decides: with mode 0466 the owner gets false, although group and others
    // may write.
    if (info.st_uid == geteuid())
        return (info.st_mode & S_IWUSR) != 0;
    if (IsInGroup(info.st_gid))
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

QString LastComponent(const QString& path)
{
    QString trimmed = path;
    // "/a/b/" is cut to "/a/b" and gives "b"; "/" is left whole and gives an empty name.
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

}  // namespace

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

std::vector<TFolderEntry> ReadFolderEntries(const QString& folder)
{
    std::vector<TFolderEntry> entries;
    const QByteArray encoded = QFile::encodeName(folder);
    DirHandle dir(opendir(encoded.constData()));
    if (!dir)
        return entries;
    const int dirFd = dirfd(dir.get());
    while (const dirent* raw = readdir(dir.get())) {
        TFolderEntry entry;
        entry.name = QFile::decodeName(raw->d_name);
        struct stat info {};
        if (fstatat(dirFd, raw->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            entry.isDirectory = S_ISDIR(info.st_mode);
            entry.isSpecialFile = !entry.isDirectory && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode);
            entry.size = entry.isDirectory ? 0 : static_cast<std::int64_t>(info.st_size);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsPlainFolderEntry(const QString& name, const struct stat& info)
{
    return !name.isEmpty() && !name.startsWith(u'.') && S_ISDIR(info.st_mode) && UserWriteBitSet(info);
}

bool IsPlainFolder(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && IsPlainFolderEntry(LastComponent(path), info);
}

bool IsReadOnlyEntry(const struct stat& info) { return !S_ISLNK(info.st_mode) && !UserWriteBitSet(info); }

QStringList ListPlainFolders(const QString& baseDir)
{
    QStringList names;
    const QString dir = WithTrailingSlash(baseDir);
    for (const TFolderEntry& entry : ReadFolderEntries(baseDir)) {
        if (entry.isDirectory && IsPlainFolder(dir + entry.name))
            names.append(entry.name);
    }
    return names;
}
