#pragma once
// The service's adverts of one simulated SDK that the game names by format and a name of its own
// (an ad unit, a location): made on first use, and named again from the id when the service tells
// of one advert.
#include "platform/ads/AdService.h"

#include <map>
#include <string>
#include <utility>

namespace rw {

class AdSlots {
public:
    using Key = std::pair<AdFormat, std::string>;

    AdSlots(AdService& service, AdNetwork network, AdEvents& events)
        : service_(service), network_(network), events_(events) {}

    AdId get(AdFormat format, const std::string& name) {
        if (AdId id = find(format, name)) return id;
        const AdId id = service_.create(network_, format, name, &events_);
        ids_[{format, name}] = id;
        keys_[id] = {format, name};
        return id;
    }
    // 0 when the game has not named that advert yet.
    AdId find(AdFormat format, const std::string& name) const {
        auto it = ids_.find({format, name});
        return it == ids_.end() ? 0 : it->second;
    }
    const Key& key(AdId id) const { return keys_.at(id); }
    const Key* keyOrNull(AdId id) const {
        auto it = keys_.find(id);
        return it == keys_.end() ? nullptr : &it->second;
    }
    void forget(AdId id) {
        if (const Key* k = keyOrNull(id)) ids_.erase(*k);
        keys_.erase(id);
    }

private:
    AdService& service_;
    AdNetwork network_;
    AdEvents& events_;
    std::map<Key, AdId> ids_;
    std::map<AdId, Key> keys_;
};

} // namespace rw
