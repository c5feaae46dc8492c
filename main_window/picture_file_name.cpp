/*
 * Turns a picture's address into a file that can be written: the name is cut from the address, a
 * free path is found for it in the folder, and the file is opened there. Failure to open is
 * reported by an exception, so a normal return means that the file is open.
 */
#include "main_window/picture_file_name.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "main_window/file_errors.h"

namespace {

bool FileExists(const QString& path)
{
    const QFileInfo info(path);
    // A link whose target is missing does not "exist" for QFileInfo, yet it occupies the name,
    // hence the second test.
    return (info.exists() || info.isSymLink()) && !info.isDir();
}

bool IsTaken(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return true;
    return FileExists(folder + QLatin1Char('/') + name);
}

}  // namespace

std::string GetUrlFileName(const std::string& url)
{
    const std::size_t slash = url.find_last_of("/\\");
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

QString FreePicturePath(const QString& folder, const QString& name)
{
    // Numbering a name of fewer than four characters by the path's last four
    // would put the number into the folder's name, that is, elsewhere.
    const qsizetype split = std::max<qsizetype>(0, name.size() - 4);
    const QString stem = name.left(split);
    const QString tail = name.mid(split);
    QString candidate = name;
    // An address ending in "/" gives an empty name, which becomes "0"; "jpg" becomes "0jpg" when
    // taken, as its stem is empty.
    for (int n = 0; IsTaken(folder, candidate); ++n)
        candidate = stem + QString::number(n) + tail;
    return folder + QLatin1Char('/') + candidate;
}

void CreatePictureFile(QFile& file, const QString& path)
{
    QString reason;
    if (path.contains(QChar(0))) {
        reason = QStringLiteral("The name holds a zero character.");
    } else {
        file.setFileName(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        reason = file.errorString();
    }
    QString shown = path;
    // Made visible, since a raw zero would end the message early for a reader of C strings.
    shown.replace(QChar(0), QStringLiteral("\\0"));
    throw EFileCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(shown, reason).toStdString());
}
