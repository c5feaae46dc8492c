#pragma once
// The three button glyphs: the desktop's icon theme where it has them, and
// small drawn pictures of the same size where it has not.

#include <QIcon>
#include <QSize>

inline constexpr QSize kSearchGlyphSize{21, 21};
inline constexpr QSize kStopGlyphSize{15, 15};
inline constexpr QSize kFolderGlyphSize{16, 14};

QIcon SearchGlyph();
QIcon StopGlyph();
QIcon FolderGlyph();

// The drawn pictures alone, as used when the theme has no icon.
QIcon DrawnSearchGlyph();
QIcon DrawnStopGlyph();
QIcon DrawnFolderGlyph();
