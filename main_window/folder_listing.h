#pragma once
// Reading the keyword folders and their entries for the Review page.
//
// The listings keep the order in which the file system returns the entries
// (readdir order), unsorted, because that order is what the list and the
// slide show present.

#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <cstdint>
#include <vector>

struct TFolderEntry {
    QString name;
    bool isDirectory = false;  // the entry itself; a link is never a directory
    // A FIFO, socket or device node: it holds no data of its own, so its
    // size says nothing, and opening it could block.
    bool isSpecialFile = false;
    // Bytes of a file or link; 0 for a directory, so that a folder entry is
    // handed to the file delete (which fails for it) and costs no interval.
    std::int64_t size = 0;
};

// Every entry of `folder`, "." and ".." included, in file-system order. A
// folder that cannot be read gives an empty list.
std::vector<TFolderEntry> ReadFolderEntries(const QString& folder);

// Whether `path` is a keyword folder that the Review page lists and the tree
// delete descends into: a real directory (not a symbolic link), not hidden
// (its name does not begin with "."), and writable for the user by its
// permission bits. Anything else (files, links, hidden or read-only folders)
// is not one.
bool IsPlainFolder(const QString& path);

// The same judgement on the entry's name and its own status (lstat or
// fstatat without following a link), for walks by directory handle.
bool IsPlainFolderEntry(const QString& name, const struct stat& info);

// Whether the entry itself is marked read-only: it lacks the write bit of
// the permission class that applies to the user. A link never is.
bool IsReadOnlyEntry(const struct stat& info);

// The names of the plain folders directly inside `baseDir`, "." and ".."
// excluded, in file-system order; empty when `baseDir` cannot be read.
QStringList ListPlainFolders(const QString& baseDir);

// `folder` followed by "/" unless it ends in one already.
QString WithTrailingSlash(const QString& folder);
