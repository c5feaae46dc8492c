#include "main_window/folder_delete.h"

#include "main_window/folder_listing.h"

#include <QFile>

#include <unistd.h>

namespace {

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

}  // namespace

bool DeleteFileEntry(const QString& path)
{
    // A file marked read-only is kept, as the mark asks, even where the
    // folder would let it go.
    if (IsReadOnlyEntry(path))
        return false;
    // unlink() refuses directories and removes a link, not its target.
    return unlink(QFile::encodeName(path).constData()) == 0;
}

void DeleteFolder(const QString& path, const TFolderPause& pauseAfterLevel)
{
    const QString dir = WithTrailingSlash(path);
    for (const TFolderEntry& entry : ReadFolderEntries(dir)) {
        if (IsDotEntry(entry.name))
            continue;
        const QString full = dir + entry.name;
        if (entry.isDirectory && IsPlainFolder(full))
            DeleteFolder(full, pauseAfterLevel);
        else
            DeleteFileEntry(full);
    }
    if (pauseAfterLevel)
        pauseAfterLevel();
    rmdir(QFile::encodeName(dir).constData());
}
