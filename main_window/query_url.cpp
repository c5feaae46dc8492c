#include "main_window/query_url.h"

#include <array>

namespace {

// By the selected index of ComboBoxSize: the items' texts and the values
// that the service receives differ.
constexpr std::array<const char*, 5> kSizeParts = {
    "&imgsz=",        // "any size"
    "&imgsz=icon",    // "small"
    "&imgsz=small",   // "medium"
    "&imgsz=xxlarge", // "large"
    "&imgsz=huge",    // "extra large"
};

// By the selected index of RadioGroupSafeSearch.
constexpr std::array<const char*, 3> kSafeParts = {
    "&safe=off",     // "No filtering"
    "&safe=images",  // "Use moderate filtering"
    "&safe=active",  // "Use strict filtering"
};

template <std::size_t N>
const char* PartFor(const std::array<const char*, N>& parts, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? parts[static_cast<std::size_t>(index)] : "";
}

}  // namespace

QString TrimBlanksAndControls(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

std::string BuildQueryUrl(const QString& host, const QString& keywords, int sizeIndex, int safeIndex, int start)
{
    std::string k = TrimBlanksAndControls(keywords).toUtf8().toStdString();
    for (char& c : k)
        if (c == ' ')
            c = '+';
    std::string url = "http://" + host.toStdString() + "/images?";
    url += "as_q=" + k;
    url += "&hl=en&newwindow=1&gbv=2&btnG=Google+Search&as_epq=&as_oq=&as_eq=&imgtype=";
    url += PartFor(kSizeParts, sizeIndex);
    url += "&as_filetype=&imgc=&as_sitesearch=";
    url += PartFor(kSafeParts, safeIndex);
    url += "&start=" + std::to_string(start);
    url += "&as_st=y";
    return url;
}
