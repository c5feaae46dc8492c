/*
 * Converts a version between dotted text and two packed 32-bit words, each holding two numbers.
 * Parsing refuses what does not fit, so formatting can take the halves apart again without loss.
 */
#include "main_window/program_version.h"

#include <QStringList>

std::optional<TFileVersion> ParseFileVersion(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        // A larger number would spill into the other half of its word. An empty part, as in
        // "1..2.3", fails the conversion.
        if (!ok || value > 0xFFFF)
            return std::nullopt;
        numbers[i] = value;
    }
    return TFileVersion{(numbers[0] << 16) | numbers[1], (numbers[2] << 16) | numbers[3]};
}

std::optional<TFileVersion> ProgramFileVersion()
{
#ifdef VISTAGRAB_VERSION
    return ParseFileVersion(QStringLiteral(VISTAGRAB_VERSION));
#else
    return std::nullopt;
#endif
}

QString FormatFileVersion(const std::optional<TFileVersion>& version)
{
    if (!version)
        return QStringLiteral("0.0.0.0");
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version->fileVersionMS >> 16)
        .arg(version->fileVersionMS & 0xFFFF)
        .arg(version->fileVersionLS >> 16)
        .arg(version->fileVersionLS & 0xFFFF);
}
