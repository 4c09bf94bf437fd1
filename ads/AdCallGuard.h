#pragma once
// The one way code outside the ad scripts asks the ad layer for something: find the ad object
// "AdCallScriptPrefab", and only with network reachability call the named operation of the named
// behaviour on it (for example AdCallScriptsInterstitialAll / ShowAllInterstitialAds).
#include <string>

enum class AdCallResult {
    NoAdObject,      // no object named "AdCallScriptPrefab": nothing happened
    Offline,         // no reachability: "Put your functionality here" was logged
    NoSuchBehaviour, // the object lacks the behaviour or the operation: nothing happened
    Called,
};

AdCallResult callAdOperation(const std::string& behaviour, const std::string& operation);

// The interstitial request the run's HUD and the control-layout choice make.
inline AdCallResult requestInterstitial() {
    return callAdOperation("AdCallScriptsInterstitialAll", "ShowAllInterstitialAds");
}
