#pragma once
// Finding a text on a screenshot, as a person reads it: the text is drawn
// with the font the window uses, through the same X display and font
// configuration, and its dark pixels are looked for on the screen. Needs a
// QGuiApplication on that display.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace e2e {

// The window's own font: "MS Sans Serif" at 13 pixels, as its form sets it,
// with whatever sans serif face the font configuration puts in its place.
QFont WindowFont();

// Where the text shows dark on a light ground inside the area, or nothing.
std::optional<QRect> FindText(const QImage& screen, const QRect& area, const QString& text,
                              const QFont& font);

}  // namespace e2e
