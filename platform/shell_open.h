#pragma once
// Handing a folder or a file to the desktop.
//
// Both go through the desktop's standard opener (QDesktopServices, which on
// a Linux desktop ends in xdg-open or the desktop portal) with the path as a
// file URL, so the path is one argument whatever it holds and no shell ever
// reads it. Whether the opened program then manages to show the path is not
// known here; only whether an opener could be started at all.

#include <QString>

// Opens `folder` in the file manager. False when no opener could be started.
bool OpenFolderInFileManager(const QString& folder);

// Opens `file` in the program associated with its type. An empty path asks
// for nothing and counts as done. False when no opener could be started.
bool OpenInAssociatedProgram(const QString& file);

// The status text for a path that no opener could be started for.
QString NoOpenerText(const QString& path);
