#pragma once
// The program file's version: four 16-bit numbers, stored as two 32-bit
// words (most significant first) the way a file version record holds them.
// The record is embedded when the program is built.

#include <QString>

#include <cstdint>
#include <optional>

struct TFileVersion {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
};

// The record built into this program; none when the build gave no version
// or one that is not four numbers of 0 to 65535.
std::optional<TFileVersion> ProgramFileVersion();

// "a.b.c.d" from a version text of four numbers; none otherwise.
std::optional<TFileVersion> ParseFileVersion(const QString& text);

// The four numbers in decimal joined by "."; "0.0.0.0" without a record.
QString FormatFileVersion(const std::optional<TFileVersion>& version);
