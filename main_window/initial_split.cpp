/*
 * Sets stretch factors and the minimum width at once, but leaves the pane sizes to an event filter
 * that acts on the first Show event, then removes itself.
 */
#include "main_window/initial_split.h"

#include <QEvent>
#include <QSplitter>

namespace {

class TInitialSplit final : public QObject {
public:
    TInitialSplit(QSplitter* splitter, int width) : QObject(splitter), splitter_(splitter), width_(width) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == splitter_ && event->type() == QEvent::Show) {
            // A splitter 805 wide with a handle of 5 and a width of 200 gives 200 and 600.
            splitter_->setSizes({width_, qMax(0, splitter_->width() - width_ - splitter_->handleWidth())});
            splitter_->removeEventFilter(this);
            // Deferred, because this object's own method is still running.
            deleteLater();
        }
        // False lets the splitter process the event too.
        return false;
    }

private:
    QSplitter* splitter_;
    int width_;
};

}  // namespace

void SetInitialFirstPaneWidth(QSplitter* splitter, int width)
{
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // At the window's smallest size the second pane is at its own smallest,
    // and the first still has its width.
    const QWidget* second = splitter->widget(1);
    const int secondMinimum = qMax(second->minimumWidth(), second->minimumSizeHint().width());
    splitter->setMinimumWidth(width + splitter->handleWidth() + secondMinimum);
    splitter->installEventFilter(new TInitialSplit(splitter, width));
}
