#pragma once
// Where a downloaded picture is stored.

#include <QString>

#include <string>

// The text after the last "/" or "\" of the address (all of it when it has
// neither), so a name never holds a folder part.
std::string GetUrlFileName(const std::string& url);

// The first free one of `path`, then `path` with 0, 1, 2, ... put before
// its last four characters (a.jpg, a0.jpg, a1.jpg); a path is taken when a
// file or anything but a folder has that name.
QString FreePicturePath(const QString& path);
