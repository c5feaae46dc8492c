// One picture of a search: stored under a free name in the keywords folder,
// reported in the status and progress bars, then shown with a transition.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <limits>

#include "main_window/file_errors.h"
#include "main_window/form_main.h"
#include "main_window/picture_file_name.h"
#include "platform/qt_event_pump.h"

namespace {

int ProgressValue(std::int64_t bytes)
{
    return static_cast<int>(std::clamp<std::int64_t>(bytes, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void TFormMain::DownloadPicture(const std::string& Url)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(GetUrlFileName(Url)));
    const QString folder = KeywordsFolder();
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    const QString path = FreePicturePath(folder, name);

    QFile file;
    CreatePictureFile(file, path);
    try {
        SetStatus(QStringLiteral("downloading ") + path);
        ProcessPendingEvents();
        IdHTTP1.Get(Url, file, THttpClient::MaxPictureBytes);
        // The file buffers what it is given: a disk that is full may refuse
        // the last of it only now.
        if (!file.flush())
            throw EFileWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()).toStdString());
        SetStatus(QStringLiteral("download done ") + path);
        ProcessPendingEvents();
    } catch (const std::exception&) {
        // The file stays, empty or with the part received.
        SetStatus(QStringLiteral("Download Error"));
        ProcessPendingEvents();
    }
    file.close();
    ShowDownloadedPicture(path);
}

void TFormMain::ShowDownloadedPicture(const QString& path)
{
    // Busy only when this download runs inside an earlier transition's
    // event processing (a second search started during it).
    if (TransitionView1->Busy())
        TransitionView1->Stop();
    try {
        TransitionView1->Picture().LoadFromFile(path);
        TransitionView1->Start();
    } catch (const std::exception&) {
        // A file that no loader takes (a PNG picture, a damaged or empty
        // file) leaves the previous picture on show.
    }
}

void TFormMain::IdHTTP1WorkBegin(THttpClient&, TWorkMode, std::int64_t AWorkCountMax)
{
    ProgressBar1->setMaximum(ProgressValue(AWorkCountMax));
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
}

void TFormMain::IdHTTP1Work(THttpClient&, TWorkMode, std::int64_t AWorkCount)
{
    // The bar repaints itself at once on a change of position, and with no
    // announced size (a range of 0 to 0) on every change: a repaint per
    // packet held a fast transfer to a few megabytes a second. The repaint
    // waits for the next processing of events instead.
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(ProgressValue(AWorkCount));
    ProgressBar1->setUpdatesEnabled(true);
}
