/*
 * Serves queued events, user input included, without waiting for more.
 */
#include "platform/qt_event_pump.h"

#include <QCoreApplication>

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
