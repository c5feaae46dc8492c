#pragma once
// The address of one results page of the picture search service.

#include <QString>

#include <string>

// Removes the characters of code 32 and below from both ends.
QString TrimBlanksAndControls(const QString& text);

// "http://" host "/images?as_q=" and the trimmed keywords with each blank
// turned into "+" (nothing else escaped), the fixed keys, the size part for
// sizeIndex, the SafeSearch part for safeIndex (an index outside the tables
// adds nothing), "&start=" start and "&as_st=y". The keywords go in as
// UTF-8 bytes.
std::string BuildQueryUrl(const QString& host, const QString& keywords, int sizeIndex, int safeIndex, int start);
