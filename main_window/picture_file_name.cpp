#include "main_window/picture_file_name.h"

#include <QFileInfo>

namespace {

bool FileExists(const QString& path)
{
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !info.isDir();
}

}  // namespace

std::string GetUrlFileName(const std::string& url)
{
    const std::size_t slash = url.find_last_of("/\\");
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

QString FreePicturePath(const QString& path)
{
    const QString stem = path.left(path.size() - 4);
    QString candidate = path;
    for (int n = 0; FileExists(candidate); ++n)
        candidate = stem + QString::number(n) + candidate.right(4);
    return candidate;
}
