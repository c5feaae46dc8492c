#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's opener for "file" URLs, so nothing is
// launched and the test sees exactly what would have been handed over.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    OpenRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

}  // namespace

TEST(ShellOpen, HandsThePathOverAsOneFileUrl)
{
    const QString paths[] = {
        QStringLiteral("/tmp/vistagrab/blue sky"),
        QStringLiteral("/tmp/vistagrab/a;b $(touch x) 'q\" & `y`/pic #1.jpg"),
        QStringLiteral("/tmp/vistagrab/fr\u00e9d\u00e9ric/%20.png"),
    };
    for (const QString& path : paths) {
        OpenRecorder recorder;
        OpenFolderInFileManager(path);
        OpenInAssociatedProgram(path);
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
    OpenInAssociatedProgram(QString());
    EXPECT_TRUE(recorder.urls.isEmpty());
}

#include "shell_open_test.moc"
