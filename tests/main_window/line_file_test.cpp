// Saving a list of lines over an earlier file, with each system call made
// to fail in turn as a full or failing disk makes it fail.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "main_window/line_file.h"

namespace {

// Which call fails, with which error; and how the calls that succeed behave.
struct TPlan {
    enum TStep { None, Create, FirstWrite, SecondWrite, Sync, Close, Rename } failAt = None;
    int error = 0;
    std::size_t mostPerWrite = static_cast<std::size_t>(-1);  // short writes
    bool interruptFirstWrite = false;
    int writes = 0;
    std::string renamedFrom;
};
TPlan g_plan;

bool Fails(TPlan::TStep step)
{
    if (g_plan.failAt != step)
        return false;
    errno = g_plan.error;
    return true;
}

int PlannedOpen(const char* path, int flags, mode_t mode)
{
    return Fails(TPlan::Create) ? -1 : SystemFileCalls().open(path, flags, mode);
}
ssize_t PlannedWrite(int fd, const void* data, size_t size)
{
    const int call = ++g_plan.writes;
    if (call == 1 && g_plan.interruptFirstWrite) {
        errno = EINTR;
        return -1;
    }
    if ((call == 1 && Fails(TPlan::FirstWrite)) || (call == 2 && Fails(TPlan::SecondWrite)))
        return -1;
    return SystemFileCalls().write(fd, data, std::min(size, g_plan.mostPerWrite));
}
int PlannedSync(int fd) { return Fails(TPlan::Sync) ? -1 : SystemFileCalls().fsync(fd); }
int PlannedClose(int fd)
{
    // A failing close still closes, as the system's does.
    const int result = SystemFileCalls().close(fd);
    return Fails(TPlan::Close) ? -1 : result;
}
int PlannedRename(const char* from, const char* to)
{
    g_plan.renamedFrom = from;
    return Fails(TPlan::Rename) ? -1 : SystemFileCalls().rename(from, to);
}
const TFileCalls kPlannedCalls{&PlannedOpen, &PlannedWrite, &PlannedSync, &PlannedClose, &PlannedRename};

class LineFileTest : public ::testing::Test {
protected:
    void SetUp() override { g_plan = {}; }

    QString File() const { return dir.filePath("ImageUrl.txt"); }
    void WriteEarlier(const QByteArray& bytes) const
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray Content() const
    {
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir dir;
};

TEST_F(LineFileTest, LinesEachEndInCrLfOverShortAndInterruptedWrites)
{
    struct Case {
        const char* what;
        QByteArrayList lines;
        QByteArray expected;
        std::size_t mostPerWrite;
        bool interrupt;
    } cases[] = {
        {"two lines", {"http://a.example/1.jpg", "b\xe9\n"}, "http://a.example/1.jpg\r\nb\xe9\n\r\n", 64, false},
        {"no lines", {}, "", 64, false},
        {"three bytes a call", {"abcdefgh", "ij"}, "abcdefgh\r\nij\r\n", 3, false},
        {"first call interrupted", {"line"}, "line\r\n", 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteEarlier("an earlier and longer list of addresses\r\n");
        g_plan = {};
        g_plan.mostPerWrite = c.mostPerWrite;
        g_plan.interruptFirstWrite = c.interrupt;
        SaveLinesToFile(File(), c.lines, kPlannedCalls);
        EXPECT_EQ(Content(), c.expected);
        EXPECT_EQ(Entries(), QStringList{"ImageUrl.txt"});
        // Written beside the file, so that the rename stays on one disk.
        EXPECT_EQ(QFileInfo(QString::fromStdString(g_plan.renamedFrom)).path(), dir.path());
    }
}

TEST_F(LineFileTest, AnyFailingCallKeepsTheEarlierFileAndLeavesNothingBehind)
{
    struct Case {
        const char* what;
        TPlan::TStep step;
        int error;
        const char* verb;
    } cases[] = {
        {"no room for a new file", TPlan::Create, ENOSPC, "create"},
        {"no room for the first bytes", TPlan::FirstWrite, ENOSPC, "write"},
        {"no room after the first bytes", TPlan::SecondWrite, ENOSPC, "write"},
        {"the disk fails to sync", TPlan::Sync, EIO, "write"},
        {"the close reports a lost write", TPlan::Close, EIO, "write"},
        {"the name cannot be taken", TPlan::Rename, EACCES, "write"},
    };
    const QByteArray earlier = "http://earlier.example/a.jpg\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteEarlier(earlier);
        g_plan = {};
        g_plan.failAt = c.step;
        g_plan.error = c.error;
        g_plan.mostPerWrite = 10;
        try {
            SaveLinesToFile(File(), {"http://new.example/long/address/of/a/picture.jpg", "second"}, kPlannedCalls);
            ADD_FAILURE() << "no error";
        } catch (const EFileWriteError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot %1 file \"%2\".").arg(c.verb, File())))
                << e.what();
            EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(c.error)))) << e.what();
        }
        EXPECT_EQ(Content(), earlier);
        EXPECT_EQ(Entries(), QStringList{"ImageUrl.txt"});
    }
}

TEST_F(LineFileTest, MissingFolderIsACreateError)
{
    const QString path = dir.filePath("no such folder/ImageUrl.txt");
    try {
        SaveLinesToFile(path, {"a"});
        ADD_FAILURE() << "no error";
    } catch (const EFileWriteError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Cannot create file \"" + path + "\".")) << e.what();
    }
    EXPECT_TRUE(Entries().isEmpty());
}

}  // namespace
