/*
 * Supplies the icons for the search, stop and folder buttons, taking the desktop theme's picture
 * when there is one and a painted one otherwise. SearchGlyph, StopGlyph and FolderGlyph paint
 * their fallback first and pass it, with theme names in order of preference, to ThemeOr. Canvas
 * sizes come from the header, but the shapes use fixed coordinates, so a changed size needs a
 * redrawn shape.
 */
#include "main_window/button_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Canvas(QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined; without this fill stray pixels could surround the
    // shape.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon ThemeOr(std::initializer_list<const char*> names, const QIcon& drawn)
{
    for (const char* name : names) {
        const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
        if (!themed.isNull())
            return themed;
    }
    return drawn;
}

}  // namespace

QIcon DrawnSearchGlyph()
{
    QPixmap pixmap = Canvas(kSearchGlyphSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Lens in the upper left, handle toward the lower right corner.
    p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // Drawn before the lens, which then covers the handle's rounded upper end where the two
    // overlap.
    p.drawLine(QPointF(13.5, 13.5), QPointF(18.5, 18.5));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(pixmap);
}

QIcon DrawnStopGlyph()
{
    QPixmap pixmap = Canvas(kStopGlyphSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(130, 0, 0), 1));
    p.setBrush(QColor(210, 30, 30));
    // The pen adds half a pixel on each side, so 0.5 to 14.5 becomes 0 to 15 and just fills the
    // canvas.
    p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(4.5, 10.5));
    return QIcon(pixmap);
}

QIcon DrawnFolderGlyph()
{
    QPixmap pixmap = Canvas(kFolderGlyphSize);
    QPainter p(&pixmap);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    QPainterPath folder;
    folder.moveTo(0.5, 2.5);
    folder.lineTo(5.5, 2.5);
    folder.lineTo(7.5, 4.5);
    folder.lineTo(15.5, 4.5);
    folder.lineTo(15.5, 13.5);
    folder.lineTo(0.5, 13.5);
    folder.closeSubpath();
    p.drawPath(folder);
    p.setPen(QColor(255, 230, 150));
    p.drawLine(1, 6, 14, 6);
    return QIcon(pixmap);
}

QIcon SearchGlyph() { return ThemeOr({"edit-find", "system-search"}, DrawnSearchGlyph()); }
QIcon StopGlyph() { return ThemeOr({"process-stop", "media-playback-stop"}, DrawnStopGlyph()); }
QIcon FolderGlyph() { return ThemeOr({"folder-open", "folder"}, DrawnFolderGlyph()); }
