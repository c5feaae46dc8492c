#include "main_window/line_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// A file name beside `path` that is taken by nothing yet, opened for
// writing; -1 when none could be made. The leading dot keeps it out of
// listings for the moment it exists.
int CreateTemporaryBeside(const QString& path, const TFileCalls& calls, QByteArray& temporary)
{
    static unsigned serial = 0;
    const QFileInfo target(path);
    const QString stem = target.path() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
                         QString::number(getpid()) + QLatin1Char('-');
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = QFile::encodeName(stem + QString::number(++serial) + QStringLiteral(".tmp"));
        const int fd = calls.open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Every byte, over as many calls as the system needs; false with errno set
// when one fails.
bool WriteAll(const TFileCalls& calls, int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the new name itself durable. The file already has its new content
// under its name; a failure here cannot be undone, so it is not reported.
void SyncFolderOf(const QString& path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

[[noreturn]] void ThrowSaveError(const char* what, const QString& path, int error)
{
    throw EFileWriteError(QStringLiteral("Cannot %1 file \"%2\". %3")
                              .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(error)))
                              .toStdString());
}

}  // namespace

const TFileCalls& SystemFileCalls()
{
    static const TFileCalls calls{&SystemOpen, &::write, &::fsync, &::close, &::rename};
    return calls;
}

void SaveLinesToFile(const QString& path, const QByteArrayList& lines, const TFileCalls& calls)
{
    QByteArray content;
    for (const QByteArray& line : lines)
        content += line + "\r\n";

    QByteArray temporary;
    const int fd = CreateTemporaryBeside(path, calls, temporary);
    if (fd < 0)
        ThrowSaveError("create", path, errno);
    bool ok = WriteAll(calls, fd, content) && calls.fsync(fd) == 0;
    int error = errno;
    if (calls.close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && calls.rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        ThrowSaveError("write", path, error);
    }
    SyncFolderOf(path);
}
