#pragma once
#include <QString>

// The folder that holds the program file, ending in exactly one "/".
QString ProgramFolder(const QString& programFile);
