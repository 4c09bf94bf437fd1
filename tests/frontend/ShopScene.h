#pragma once
// The smallest menu a shop needs: a coin wallet with its label, the sound manager for the clicks,
// and panels made on demand.
#include "EngineTest.h"

#include "content/scenes/Scenes.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rw::test {

class ShopScene : public EngineTest {
protected:
    // The wallet publishes itself and reads the balance when it starts, on the first frame.
    void openWallet(int coins) {
        Settings::setInt(Keys::TotalCoins, coins);
        GameObject* w = GameObject::create("Wallet");
        wallet = w->addComponent<TotalCoins>();
        walletLabel = GameObject::create("TotalCoinsText", w)->addComponent<Text>();
        wallet->TotalCoinstext = walletLabel;
    }
    void openSoundManager() { content::buildSoundManager(); }

    static GameObject* object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(name, parent);
        g->setActive(active);
        return g;
    }
    static Text* label(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::create(name, parent)->addComponent<Text>();
    }
    static std::vector<Ref<GameObject>> objects(const std::string& prefix, int n, GameObject* parent = nullptr) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(object(prefix + std::to_string(i), false, parent));
        return out;
    }
    static std::vector<bool> activeFlags(const std::vector<Ref<GameObject>>& list) {
        std::vector<bool> out;
        for (const auto& r : list) out.push_back(r && r->activeSelf());
        return out;
    }

    static long clicks() {
        const auto& s = SoundLog::entries();
        return std::count_if(s.begin(), s.end(), [](const SoundRecord& r) { return r.clip == "Click"; });
    }
    static long logged(const std::string& part) {
        const auto& lines = Log::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
    }
    static int coins() { return Settings::getInt(Keys::TotalCoins, 0); }
    // Every key and value of the settings store, one per line, for comparing before and after.
    static std::string storeDump() {
        std::string out;
        for (const auto& e : Settings::store().entries())
            out += e.key + "=" + std::to_string(e.i) + "/" + std::to_string(e.f) + "/" + e.s + "\n";
        return out;
    }

    TotalCoins* wallet = nullptr;
    Text* walletLabel = nullptr;
};

} // namespace rw::test
