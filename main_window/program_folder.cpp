/*
 * Takes the program file's absolute folder and adds the "/", except for a root folder, which
 * already ends in one.
 */
#include "main_window/program_folder.h"

#include <QFileInfo>

QString ProgramFolder(const QString& programFile)
{
    QString folder = QFileInfo(programFile).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
