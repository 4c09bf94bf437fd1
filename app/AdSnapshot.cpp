/*
 * Builds a JSON object with one entry per network, read from the simulation without changing it.
 * Requests and loaded adverts are asked for by network, while the full-screen advert and the
 * banners are shared by all networks and filtered by owner.
 */
#include "app/AdSnapshot.h"

#include "platform/ads/AdSdks.h"

#include <string>

namespace app {

namespace {

using nlohmann::json;

// Edge first, then alignment: Top with Left gives "top-left", and a value not tested for reads
// "centre".
std::string positionName(const rw::BannerPlacement& p) {
    const char* edge = p.edge == rw::BannerEdge::Top ? "top" : p.edge == rw::BannerEdge::Bottom ? "bottom" : "centre";
    const char* align = p.align == rw::BannerAlign::Left ? "left" : p.align == rw::BannerAlign::Right ? "right" : "centre";
    return std::string(edge) + "-" + align;
}

json network(const rw::SimulatedAds& sim, rw::AdNetwork n) {
    // An explicit array, so a network without requests shows [] and not null, which a default json
    // value would give.
    json requests = json::array();
    for (const rw::AdRequestRecord& r : sim.requests(n)) {
        json q = {{"format", rw::adFormatKey(r.format)}, {"adUnit", r.adUnit}, {"frame", r.frame}};
        if (!r.keywords.empty()) q["keywords"] = r.keywords;
        requests.push_back(std::move(q));
    }
    json loaded = json::array();
    for (const rw::LoadedAd& l : sim.loaded(n)) loaded.push_back({{"format", rw::adFormatKey(l.format)}, {"adUnit", l.adUnit}});
    json onScreen = json::array();
    // The simulation reports at most one full-screen advert across all networks, so it is listed
    // under its own network only, ahead of any banners.
    if (const auto f = sim.fullScreenAd(); f && f->network == n) {
        onScreen.push_back({{"format", rw::adFormatKey(f->format)}, {"adUnit", f->adUnit}, {"remaining", f->remaining},
                            {"canClose", f->canClose}});
    }
    for (const rw::BannerOnScreen& b : sim.banners()) {
        if (b.network != n) continue;
        onScreen.push_back({{"format", "banner"}, {"adUnit", b.adUnit}, {"position", positionName(b.placement)}});
    }
    return {{"initialized", sim.initialized(n)}, {"testMode", sim.testMode(n)}, {"requests", std::move(requests)},
            {"loaded", std::move(loaded)}, {"onScreen", std::move(onScreen)}};
}

} // namespace

json adsSnapshot() {
    const rw::SimulatedAds& sim = rw::AdSdks::simulation();
    json out = json::object();
    for (rw::AdNetwork n : rw::kAdNetworks) out[std::string(rw::adNetworkKey(n))] = network(sim, n);
    return out;
}

} // namespace app
