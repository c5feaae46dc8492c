#pragma once
// A scratch folder tree for the listing and delete tests, and the order in
// which the file system itself lists a folder.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

// Special files: entries with no data of their own, some of which block
// whoever opens them for reading. Each returns false when it cannot be made.
inline bool MakeFifo(const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

inline bool MakeSocket(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    if (encoded.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

// A character device like /dev/null; needs the right to make device nodes.
inline bool MakeDeviceNode(const QString& path)
{
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0644, makedev(1, 3)) == 0;
}

class ScratchTree {
public:
    ScratchTree() { EXPECT_TRUE(dir_.isValid()); }
    ~ScratchTree()
    {
        // Read-only folders made by a test must be writable again, or the
        // temporary folder cannot be removed.
        for (const QString& path : readOnly_)
            chmod(QFile::encodeName(path).constData(), 0755);
    }

    QString Path(const QString& relative = {}) const
    {
        return relative.isEmpty() ? dir_.path() : dir_.path() + u'/' + relative;
    }
    void Folder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(Path(relative))); }
    void File(const QString& relative, const QByteArray& content = "data") const
    {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void Link(const QString& target, const QString& relative) const
    {
        // The target is stored as given, so it may be relative or missing.
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(),
                          QFile::encodeName(Path(relative)).constData()),
                  0);
    }
    void ReadOnlyFolder(const QString& relative)
    {
        Folder(relative);
        ASSERT_EQ(chmod(QFile::encodeName(Path(relative)).constData(), 0555), 0);
        // Noted for the destructor. Files inside must be made before this call, as an ordinary
        // user cannot add them afterwards.
        readOnly_.append(Path(relative));
    }
    void ReadOnlyFile(const QString& relative, const QByteArray& content = "data") const
    {
        File(relative, content);
        ASSERT_EQ(chmod(QFile::encodeName(Path(relative)).constData(), 0444), 0);
    }
    bool Exists(const QString& relative) const
    {
        struct stat info {};
        // lstat does not follow links, so a dangling link still exists.
        return lstat(QFile::encodeName(Path(relative)).constData(), &info) == 0;
    }

private:
    // Deletes the tree when destroyed, which happens after the destructor's body has restored the
    // modes.
    QTemporaryDir dir_;
    QStringList readOnly_;
};

// Those of `names` that `folder` holds, in the order in which readdir
// returns them: the order a listing that keeps the file system's order must
// show.
inline QStringList InDirectoryOrder(const QString& folder, const QStringList& names)
{
    QStringList found;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return found;
    while (const dirent* entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (names.contains(name))
            found.append(name);
    }
    closedir(dir);
    return found;
}
