#pragma once
// Network reachability as the operating system reports it: an interface that is up, running and
// not loopback, with an address. No server is contacted. --offline and scripts can force it.
namespace rw {

enum class Reachability { NotReachable, ViaLocalArea };

class Network {
public:
    static Reachability reachability();
    static void forceOffline(bool off);  // --offline: never reachable
    static void overrideReachable(int state); // -1: ask the system, 0: off, 1: on (scripts' "net")
    static bool systemReachable();
};

} // namespace rw
