#pragma once
// Deleting a keyword folder with everything in it.

#include <QString>

#include <functional>

// Called once per folder level, after its entries and before the folder
// itself is removed.
using TFolderPause = std::function<void()>;

// Depth first: every plain folder inside (see IsPlainFolder) is emptied,
// paused for and removed before the walk of its parent goes on; every other
// entry is deleted as a file. A symbolic link is therefore removed as a link
// and what it points to is untouched. Failures are silent: an entry that
// cannot be deleted stays, and so does every folder above it. `path` itself
// is entered whatever it is; a path that cannot be read costs its pause and
// a failed removal.
void DeleteFolder(const QString& path, const TFolderPause& pauseAfterLevel);

// Deletes one file or link (never a directory, never a file marked
// read-only, see IsReadOnlyEntry); false when that fails.
bool DeleteFileEntry(const QString& path);
