// Arbitrary bytes as a picture address: the name taken from it, and every
// free name chosen for it in a keywords folder (the first byte says how many
// pictures of that address are stored one after another), must name a
// file directly inside the folder: never the folder itself, its parent, a
// sub-path or a path elsewhere.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "main_window/file_errors.h"
#include "main_window/picture_file_name.h"

namespace {

const QString& KeywordsFolder()
{
    static const QString folder = [] {
        char tmpl[] = "/tmp/vg-fuzz-names-XXXXXX";
        const char* base = mkdtemp(tmpl);
        if (!base)
            std::abort();
        static const QString root = QFile::decodeName(base);
        std::atexit([] { QDir(root).removeRecursively(); });
        const QString path = root + QStringLiteral("/kw");
        if (!QDir().mkdir(path))
            std::abort();
        return path;
    }();
    return folder;
}

// The entries of the folder and of its parent, "." and ".." aside.
int EntryCount(const QString& folder)
{
    int count = 0;
    if (DIR* dir = opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = readdir(dir))
            count += std::string(entry->d_name) != "." && std::string(entry->d_name) != "..";
        closedir(dir);
    }
    return count;
}

void CheckDirectlyInside(const QString& folder, const QString& path)
{
    if (!path.startsWith(folder + QLatin1Char('/')))
        std::abort();
    const QString leaf = path.mid(folder.size() + 1);
    if (leaf.isEmpty() || leaf.contains(QLatin1Char('/')) || leaf == QLatin1String(".") || leaf == QLatin1String(".."))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt warns on every name with a zero character; the checks here say
    // all that matters.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int copies = 1 + data[0] % 4;
    const std::string url(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string name = GetUrlFileName(url);
    if (name.find_first_of("/\\") != std::string::npos)
        std::abort();
    if (url.compare(url.size() - name.size(), name.size(), name) != 0)
        std::abort();

    const QString& folder = KeywordsFolder();
    const QString parent = QFileInfo(folder).path();
    const int parentEntries = EntryCount(parent);
    const QString decoded = QFile::decodeName(QByteArray::fromStdString(name));
    for (int i = 0; i < copies; ++i) {
        const QString path = FreePicturePath(folder, decoded);
        CheckDirectlyInside(folder, path);
        // Made as the download makes it; a name that cannot be made (too
        // long, a zero byte) fails, and the numbering stops.
        QFile file;
        const int before = EntryCount(folder);
        try {
            CreatePictureFile(file, path);
        } catch (const EFileCreateError&) {
            break;
        }
        file.close();
        if (EntryCount(folder) != before + 1 || EntryCount(parent) != parentEntries)
            std::abort();
    }
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QFile::remove(folder + QLatin1Char('/') + entry);
    return 0;
}
