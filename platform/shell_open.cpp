#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

bool OpenLocalPath(const QString& path)
{
    // An empty path gives an empty URL, which the desktop services refuse.
    if (path.isEmpty())
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

bool OpenFolderInFileManager(const QString& folder) { return OpenLocalPath(folder); }

bool OpenInAssociatedProgram(const QString& file) { return OpenLocalPath(file); }

QString NoOpenerText(const QString& path)
{
    return QStringLiteral("Cannot open %1: no desktop opener (xdg-open) could be started").arg(path);
}
