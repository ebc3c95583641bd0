#pragma once
// The home screen of the menu: pictures and four mode captions in the chosen skin (refreshed
// whenever the skin changes, also while the skins panel is open), the skins button, the rate
// button whose holder follows the remote rate-us switch, and the level list opened at once when
// the player comes back from the game scene.
#include <string>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameTypes.h"
#include "game/ui/Characters.h"

namespace hl {

class GameManager;

class HomeUIManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<HomeUIManager>& t);

    void UpdateUIImages();
    void UpdateUITitleTexts();
    void EnableDisableRateUsButton(bool enableButton);
    void OnRateUsBehaviorFetched(int behavior, bool rateUsEnabled);
    // What the rate button does on this build for a behaviour (see the table in the .cpp).
    void OnRateUsButtonClicked(int behavior);
    void OnSkinButtonClicked();

    // The four captions for a skin name.
    static std::string CrocodileCaption(const std::string& name) { return name + " & Crocodile"; }
    static std::string CoupleCaption(const std::string& name) { return "Couple " + name; }
    static std::string WaspCaption(const std::string& name) { return "Wasp & " + name; }
    static std::string SpiderCaption(const std::string& name) { return name + " & Spider"; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeButtons();

    CharactersPtr _characters;
    std::vector<Ref<Image>> _arrayOfImagesToUpdate;
    Ref<Text> _crocodileText, _coupleText, _waspText, _spiderText;
    Ref<Button> _skinButton;
    Ref<GameObject> _skinCanvas;
    Ref<GameObject> _levelCanvas;
    Ref<Button> _rateUsButton;
    Ref<GameObject> _rateUsParent;
    Ref<GameManager> _gameManager;
    Transient<std::uint64_t> _skinAction;
    SubscriptionSet _subscriptions;
    Subscription _rateUsSubscription;
};

}  // namespace hl
