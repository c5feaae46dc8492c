#pragma once
// Text files of lines, each followed by CR LF, written as the lines' bytes.

#include <QByteArrayList>
#include <QString>

#include <sys/types.h>

#include "main_window/file_errors.h"

// The system calls through which a save reaches the disk. Tests hand in
// twins that fail the way a full or failing disk does.
struct TFileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
const TFileCalls& SystemFileCalls();

// Replaces the file `path` with the lines. The new content goes to a new
// temporary file beside it, is written and synced to the disk with every
// call checked, and only then takes the file's name. A failure at any step
// (missing folder, no room, no permission, a failing device) leaves an
// earlier file as it was, removes the temporary file and throws
// EFileWriteError naming the file and the reason.
void SaveLinesToFile(const QString& path, const QByteArrayList& lines, const TFileCalls& calls = SystemFileCalls());
