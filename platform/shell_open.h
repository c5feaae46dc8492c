#pragma once
// Handing a folder or a file to the desktop.
//
// Both go through the desktop's standard opener (QDesktopServices, which on
// a Linux desktop ends in xdg-open or the desktop portal) with the path as a
// file URL, so the path is one argument whatever it holds and no shell ever
// reads it. Whether the desktop could open it is not reported.

#include <QString>

// Opens `folder` in the file manager.
void OpenFolderInFileManager(const QString& folder);

// Opens `file` in the program associated with its type. An empty path asks
// for nothing.
void OpenInAssociatedProgram(const QString& file);
