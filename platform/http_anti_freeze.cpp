/*
 * Drains the Qt event queue from inside a blocking wait, so event handlers can run before
 * Process() returns.
 */
#include "platform/http_anti_freeze.h"

#include <QCoreApplication>
#include <QThread>

void TAntiFreeze::Process() const
{
    if (!Active)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
