/*
 * Answers whether there is a network from three sources in order: the forced offline flag, then
 * the override, then the system's own view. The setters only store file-wide state, and
 * reachability reads it afresh on each call.
 */
#include "platform/app/Network.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace rw {

namespace {
bool offline = false;
int overrideState = -1;
} // namespace

bool Network::systemReachable() {
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces; the browser's own judgement is the nearest thing.
    return web::browserOnline();
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        // Linux also lists interfaces with link-level addresses; without this test one that is up
        // but has no IP address would count.
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) found = true;
    }
    freeifaddrs(list);
    return found;
#endif
}

Reachability Network::reachability() {
    // Tested first, so an override of 1 still gives NotReachable while offline is set.
    if (offline) return Reachability::NotReachable;
    if (overrideState >= 0) return overrideState ? Reachability::ViaLocalArea : Reachability::NotReachable;
    return systemReachable() ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

void Network::forceOffline(bool off) { offline = off; }
void Network::overrideReachable(int state) { overrideState = state; }

} // namespace rw
