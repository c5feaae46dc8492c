/*
 * Opens paths while an OpenRecorder is in scope and compares the URLs it collects with the input.
 * The last test has no recorder and empties the program search instead, so that both calls must
 * report failure.
 */
#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include "tests/support/open_recorder.h"

using testing_support::OpenRecorder;

TEST(ShellOpen, HandsThePathOverAsOneFileUrl)
{
    // Characters a URL or shell would interpret: # must not start a fragment, and a literal %20
    // must come back as %20, not as a space.
    const QString paths[] = {
        QStringLiteral("/tmp/vistagrab/blue sky"),
        QStringLiteral("/tmp/vistagrab/a;b $(touch x) 'q\" & `y`/pic #1.jpg"),
        QStringLiteral("/tmp/vistagrab/fr\u00e9d\u00e9ric/%20.png"),
    };
    for (const QString& path : paths) {
        OpenRecorder recorder;
        EXPECT_TRUE(OpenFolderInFileManager(path));
        EXPECT_TRUE(OpenInAssociatedProgram(path));
        ASSERT_EQ(recorder.urls.size(), 2) << path.toStdString();
        for (const QUrl& url : recorder.urls) {
            EXPECT_TRUE(url.isLocalFile());
            EXPECT_EQ(url.toLocalFile(), path);
        }
    }
}

TEST(ShellOpen, EmptyPathHandsNothingOver)
{
    OpenRecorder recorder;
    // Nothing to open counts as success, not as a missing opener.
    EXPECT_TRUE(OpenInAssociatedProgram(QString()));
    EXPECT_TRUE(recorder.urls.isEmpty());
}

TEST(ShellOpen, ReportsWhenNoOpenerCanBeStarted)
{
    // No handler and no xdg-open on the search path.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    // EXPECT rather than ASSERT, so a failure here still reaches the line that puts PATH back for
    // later tests.
    EXPECT_FALSE(OpenFolderInFileManager(QStringLiteral("/tmp")));
    EXPECT_FALSE(OpenInAssociatedProgram(QStringLiteral("/tmp/a.jpg")));
    qputenv("PATH", path);
    EXPECT_EQ(NoOpenerText(QStringLiteral("/tmp/a b")),
              "Cannot open /tmp/a b: no desktop opener (xdg-open) could be started");
}

