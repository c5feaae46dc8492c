#pragma once
// Where a downloaded picture is stored.

#include <QString>

class QFile;

#include <string>

// The text after the last "/" or "\" of the address (all of it when it has
// neither), so a name never holds a folder part.
std::string GetUrlFileName(const std::string& url);

// The path for a new picture called `name` in `folder`: `name` itself when
// it is free, else the first free one of `name` with 0, 1, 2, ... put before
// its last four characters (a.jpg, a0.jpg, a1.jpg). A name is taken when a
// file or anything but a folder has it; "", "." and ".." are always taken,
// as they name the folder itself or the one above it. The number goes into
// the name however short the name is, so the path always names an entry
// directly inside `folder`.
QString FreePicturePath(const QString& folder, const QString& name);

// Opens `file` on `path` as a new, empty file for writing; throws
// EFileCreateError naming the path when that fails. A path holding a zero
// character is refused: the system would read it only up to that
// character, and so open, and empty, another file.
void CreatePictureFile(QFile& file, const QString& path);
