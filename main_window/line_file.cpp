/*
 * Writes the lines through a QSaveFile, where the first failure stops the writing and skips the
 * commit, so the target keeps its old content.
 */
#include "main_window/line_file.h"

#include <QSaveFile>

void SaveLinesToFile(const QString& path, const QByteArrayList& lines)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (const QByteArray& line : lines) {
        if (!ok)
            break;
        // A short write counts as a failure too.
        ok = file.write(line) == line.size() && file.write("\r\n", 2) == 2;
    }
    if (!ok || !file.commit())
        throw EFileWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()).toStdString());
}
