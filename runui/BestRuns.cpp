#include "runui/BestRuns.h"

#include "platform/settings/Settings.h"
#include "state/Keys.h"

#include <algorithm>
#include <functional>

namespace BestRuns {

std::vector<int> read() {
    std::vector<int> runs;
    for (int place = 1; place <= kPlaces; ++place) {
        const std::string key = Keys::BestRun(place);
        if (rw::Settings::hasKey(key)) runs.push_back(rw::Settings::getInt(key, 0));
    }
    // A store edited by hand may hold its places out of order or with gaps; show them sorted.
    std::sort(runs.begin(), runs.end(), std::greater<int>());
    return runs;
}

void record(int metres) {
    std::vector<int> runs = read();
    // After runs of equal length, so an earlier run keeps the higher place.
    runs.insert(std::upper_bound(runs.begin(), runs.end(), metres, std::greater<int>()), metres);
    if (runs.size() > static_cast<std::size_t>(kPlaces)) runs.resize(kPlaces);
    // Every place is written back, so the board reads in order with no stale place left behind.
    for (int place = 1; place <= kPlaces; ++place) {
        const std::size_t i = static_cast<std::size_t>(place - 1);
        if (i < runs.size()) {
            rw::Settings::setInt(Keys::BestRun(place), runs[i]);
        } else {
            rw::Settings::deleteKey(Keys::BestRun(place));
        }
    }
}

} // namespace BestRuns
