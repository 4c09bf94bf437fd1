/*
 * True for every reachability value but NotReachable, whatever the connection type.
 */
#include "ads/CheckInternetConnectionScript.h"

#include "platform/app/Network.h"

bool CheckInternetConnectionScript::isInternetConnected() {
    return rw::Network::reachability() != rw::Reachability::NotReachable;
}
