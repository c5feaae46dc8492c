#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

void OpenLocalPath(const QString& path)
{
    // An empty path gives an empty URL, which the desktop services refuse.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

void OpenFolderInFileManager(const QString& folder) { OpenLocalPath(folder); }

void OpenInAssociatedProgram(const QString& file) { OpenLocalPath(file); }
