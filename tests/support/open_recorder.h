#pragma once
// Takes the place of the desktop's opener for "file" URLs while it lives, so
// nothing is launched and a test sees exactly what would have been handed
// over.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace testing_support {

class OpenRecorder : public QObject {
    Q_OBJECT
public:
    OpenRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

}  // namespace testing_support
