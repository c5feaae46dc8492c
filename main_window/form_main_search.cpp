// The "Search" page's command: results pages one after another, every kept
// picture address listed and downloaded, the list saved at the end.

#include <QAction>
#include <QPlainTextEdit>

#include <set>

#include "main_window/form_main.h"
#include "main_window/line_file.h"
#include "main_window/query_url.h"
#include "main_window/radio_group.h"
#include "main_window/results_page.h"
#include "main_window/service_hosts.h"
#include "platform/qt_event_pump.h"

namespace {

QString ImageUrlCount(const QByteArrayList& urls)
{
    return QString::number(urls.size()) + QStringLiteral(" Image Urls.");
}

}  // namespace

// Each round fetches the page at start, gets the following offset back in the same variable, then
// handles the links of the page just read; a negative offset ends the loop. The list is saved
// after a stop too, but not when the keywords are blank.
void TFormMain::ActionSearch1Execute(QObject*)
{
    FStop = false;
    int start = 0;
    std::string page;
    ClearImageUrls();
    // A service's last page may link back to earlier ones; fetching an
    // offset again would walk the same pages and downloads for ever.
    std::set<int> fetched;
    while (start >= 0) {
        SetStatus(QStringLiteral("Searching the page ") + QString::number(start));
        ProcessPendingEvents();
        // Noted before the fetch, because FetchResultsPage overwrites start with the next page's
        // offset.
        fetched.insert(start);
        if (!FetchResultsPage(start, page)) {
            // Nothing to search for: asking again would only repeat this.
            SetStatus(QStringLiteral("Keywords are needed: type what to search for."));
            return;
        }
        // If page 20 names the already fetched 0 as next, start becomes -1; the links of page 20
        // are still extracted before the loop ends.
        if (fetched.count(start) != 0)
            start = -1;
        SetStatus(QStringLiteral("Analyze the page ") + QString::number(start));
        ProcessPendingEvents();
        ExtractImageLinks(page, "imgurl=", "&imgrefurl");
        ProcessPendingEvents();
        if (FStop) {
            SetStatus(QStringLiteral("Search has been canceled.") + ImageUrlCount(FImageUrls));
            break;
        }
    }
    SaveLinesToFile(KeywordsFolder() + QStringLiteral("/ImageUrl.txt"), FImageUrls);
    SetStatus(QStringLiteral("Done.") + ImageUrlCount(FImageUrls));
}

// Only sets the flag: a running search gets this click through ProcessPendingEvents and ends at
// its next test of FStop.
void TFormMain::ActionStopExecute(QObject*) { FStop = true; }

bool TFormMain::FetchResultsPage(int& Start, std::string& Page)
{
    const QString keywords = LabeledEditKeyWords->text();
    if (TrimBlanksAndControls(keywords).isEmpty()) {
        LabeledEditKeyWords->setFocus();
        return false;
    }
    const std::string address = BuildQueryUrl(SearchHost(), keywords, ComboBoxSize->currentIndex(),
                                              RadioGroupItemIndex(RadioGroupSafeSearch), Start);
    // The previous page has been read: let it go before the next one comes,
    // so that no more than one page is ever held.
    std::string().swap(Page);
    std::string body = IdHTTP1.Get(address, THttpClient::MaxResultsPageBytes);
    Start = ReadNextStart(body);
    Page = std::move(body);
    return true;
}

void TFormMain::ExtractImageLinks(const std::string& Page, const std::string& StartMark, const std::string& EndMark)
{
    // The scanner keeps a reference to Page, so the text must not change until the loop ends.
    TImageLinkScanner links(Page, StartMark, EndMark);
    std::string value;
    while (links.Next(value)) {
        if (!value.empty() && HasPictureEnding(value)) {
            AddImageUrl(value);
            DownloadPicture(value);
        }
        ProcessPendingEvents();
        if (FStop)
            return;
    }
}

// Nothing is put between the two parts, so FBaseDir has to bring its own closing separator.
QString TFormMain::KeywordsFolder() const { return FBaseDir + LabeledEditKeyWords->text(); }

void TFormMain::ClearImageUrls()
{
    FImageUrls.clear();
    Memo1->clear();
}

void TFormMain::AddImageUrl(const std::string& url)
{
    // The list keeps the bytes as received, for the saved file; only the memo gets text decoded
    // from UTF-8.
    FImageUrls.append(QByteArray::fromStdString(url));
    Memo1->appendPlainText(QString::fromUtf8(url));
}
