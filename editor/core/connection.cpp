/*
 * Walks the system's interface list up to the first match; a replaceable function object starts
 * out holding that walk.
 */
#include "editor/core/connection.h"

#include <ifaddrs.h>
#include <net/if.h>

bool system_reports_connection() {
    ifaddrs* list = nullptr;
    // A failed query counts as no connection.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        found = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

std::function<bool()> connection_check = system_reports_connection;
