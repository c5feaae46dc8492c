#pragma once
// Text files of lines, each followed by CR LF, written as the lines' bytes.

#include <QByteArrayList>
#include <QString>

#include "main_window/file_errors.h"

// Replaces the file `path` with the lines. The new content goes to a
// temporary file beside it that then takes the file's name, so a failure
// (missing folder, no room, no permission) leaves an earlier file as it was
// and throws EFileWriteError naming the file.
void SaveLinesToFile(const QString& path, const QByteArrayList& lines);
