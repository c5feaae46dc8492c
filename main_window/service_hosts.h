#pragma once
// Where the program's two services live: "host" or "host:port", read from
// the environment at each use. These are the only settings the program
// takes from the environment.

#include <QString>

// VISTAGRAB_SEARCH_HOST, or "images.google.com".
QString SearchHost();
// VISTAGRAB_NOTICE_HOST, or "vistagrab.invalid": a name that never
// resolves, so that by default the notice request fails at once.
QString NoticeHost();
