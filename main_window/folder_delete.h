#pragma once
// Deleting a keyword folder with everything in it, and the slide show's
// delete of an empty file.

#include <QString>

#include <functional>

// Called once per folder level, after its entries and before the folder
// itself is removed.
using TFolderPause = std::function<void()>;

// Depth first: every plain folder inside (see IsPlainFolderEntry) is
// emptied, paused for and removed before the walk of its parent goes on;
// every other entry is deleted as a file, unless it is marked read-only. The
// walk goes by open directory handles, never by a path resolved again: a
// symbolic link is removed as a link and what it points to is untouched,
// even when the link takes the place of a folder during a pause. Failures
// are silent: an entry that cannot be deleted stays, and so does every
// folder above it. `path` is entered only when it is a directory itself (a
// link in its place is not followed); a path that cannot be read costs its
// pause and a failed removal. Whatever has taken a folder's place by the
// time of its removal, if not a folder, is deleted as a file would be.
void DeleteFolder(const QString& path, const TFolderPause& pauseAfterLevel);

// Deletes `path` when it is a regular file of 0 bytes that is not marked
// read-only (never a directory, a link, a FIFO, a socket or a device node);
// false otherwise or when the delete fails.
bool DeleteEmptyFile(const QString& path);
