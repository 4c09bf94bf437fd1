#pragma once
// The coin wallet of the menu scene: the cached balance, its label, the add / subtract / read /
// clear operations the shops call, and the button that opens the coin-pack panel.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

#include <string>

namespace rw {
class Text;
}

class TotalCoins : public rw::Behaviour {
public:
    RW_COMPONENT(TotalCoins)

    rw::Ref<rw::GameObject> MainMenuParent;
    rw::Ref<rw::GameObject> LoadingMenuParent;
    rw::Ref<rw::GameObject> PlayerSelectionParent;
    rw::Ref<rw::GameObject> ControlselectionMenuParent;
    rw::Ref<rw::GameObject> CredtsMenuParent;
    rw::Ref<rw::GameObject> ByPopupMenuParent;
    rw::Ref<rw::GameObject> UnSufficentCoinsMenuParent;
    rw::Ref<rw::GameObject> LevelSelectionMenuParent;
    rw::Ref<rw::GameObject> StoreMenuParent;
    rw::Ref<rw::GameObject> InnAppMenuParent;
    rw::Ref<rw::GameObject> UnsufficentCoinsForPlayerselectionMenu;
    static inline rw::Ref<TotalCoins> Static;
    rw::Ref<rw::Text> TotalCoinstext;
    int totalCoins = 0;
    int coinsIn = 0;

    void start() override;
    void update() override;

    void UpdateCoins();
    void AddCoins(int AddingCoins);
    void SubtractCoins(int SubtractingCoins);
    int getCoinCount();
    void ClearCoins();
    void OnButtonClic(std::string ButtonName);
    void DeActive();
    // Pays `price` only when the stored balance covers it (the cache the shops check can be stale
    // after a run paid in or a development key wiped the store); false, with one log line, otherwise.
    bool spend(int price);

    const rw::CallTable& calls() const override;
};
