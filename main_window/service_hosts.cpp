/*
 * Looks up each service's host in an environment variable; one that is unset, empty or only blanks
 * gives the built-in name instead.
 */
#include "main_window/service_hosts.h"

#include <QtGlobal>

namespace {

QString HostSetting(const char* name, const char* fallback)
{
    const QString value = qEnvironmentVariable(name).trimmed();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

}  // namespace

QString SearchHost() { return HostSetting("VISTAGRAB_SEARCH_HOST", "images.google.com"); }
QString NoticeHost() { return HostSetting("VISTAGRAB_NOTICE_HOST", "vistagrab.invalid"); }
