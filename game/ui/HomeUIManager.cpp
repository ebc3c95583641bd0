/*
 * Fills the home screen with the pictures and captions of the current skin and wires its skins and
 * rate buttons. Awake subscribes to skin changes and to the rate-us result, Start does the first
 * fill, and later skin changes run the same two update methods. Store actions and the rate-us
 * switch go through GameSeams hooks, which may be unset and are tested before they are called.
 */
#include "game/ui/HomeUIManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/ui/SkinManager.h"

namespace hl {

void HomeUIManager::Reflect(TypeBuilder<HomeUIManager>& t) {
    t.Field("_characters", &HomeUIManager::_characters)
        .Field("_arrayOfImagesToUpdate", &HomeUIManager::_arrayOfImagesToUpdate)
        .Field("_crocodileText", &HomeUIManager::_crocodileText)
        .Field("_coupleText", &HomeUIManager::_coupleText)
        .Field("_waspText", &HomeUIManager::_waspText)
        .Field("_spiderText", &HomeUIManager::_spiderText)
        .Field("_skinButton", &HomeUIManager::_skinButton)
        .Field("_skinCanvas", &HomeUIManager::_skinCanvas)
        .Field("_levelCanvas", &HomeUIManager::_levelCanvas)
        .Field("_rateUsButton", &HomeUIManager::_rateUsButton)
        .Field("_rateUsParent", &HomeUIManager::_rateUsParent);
}

void HomeUIManager::Awake() {
    _subscriptions.Add(SkinManager::OnSkinChanged, [this] {
        UpdateUIImages();
        UpdateUITitleTexts();
    });
    if (GameSeams::subscribeRateUsBehaviorFetched)
        _rateUsSubscription = GameSeams::subscribeRateUsBehaviorFetched(
            [this](int behavior, bool enabled) { OnRateUsBehaviorFetched(behavior, enabled); });
}

// Both subscriptions hold lambdas that capture this, so they must be dropped before the object
// goes away.
void HomeUIManager::OnDestroy() {
    _subscriptions.Clear();
    _rateUsSubscription.Reset();
}

// The game manager is fetched first, because the check for a return from the game scene depends on
// it. Without one the level list simply stays as the scene set it.
void HomeUIManager::Start() {
    _gameManager.Reset(GameManager::Instance());
    InitializeButtons();
    if (_gameManager && _gameManager->IsComingFromGameScene())
        if (GameObject* levels = _levelCanvas.Get()) levels->SetActive(true);
    UpdateUIImages();
    UpdateUITitleTexts();
    EnableDisableRateUsButton(true);
}

void HomeUIManager::InitializeButtons() {
    if (Button* skins = _skinButton.Get())
        _skinAction = skins->onClick().AddListener([this] { OnSkinButtonClicked(); });
    if (Button* rate = _rateUsButton.Get())
        rate->onClick().AddListener([this] {
            // The behaviour at the moment of the press.
            GameManager* gm = _gameManager.Get();
            // Minus one matches neither behaviour 1 nor 2, so without a game manager a press does
            // nothing on the two named stores and still runs the common hook on the others.
            OnRateUsButtonClicked(gm ? gm->RateUsBehavior() : -1);
        });
}

void HomeUIManager::OnSkinButtonClicked() {
    if (GameObject* panel = _skinCanvas.Get()) panel->SetActive(true);
}

void HomeUIManager::UpdateUIImages() {
    SkinManager* skins = SkinManager::Instance();
    if (!skins || !_characters) return;
    const auto& sprites = _characters->SpritesOf(skins->Skin());
    // The shorter of the two lists decides: with 3 sprites and 5 images, the first 3 images change
    // and the last 2 keep their sprites. A skin without sprites therefore changes nothing.
    const std::size_t count = std::min(sprites.size(), _arrayOfImagesToUpdate.size());
    for (std::size_t k = 0; k < count; ++k)
        if (Image* image = _arrayOfImagesToUpdate[k].Get()) image->SetSprite(sprites[k]);
}

void HomeUIManager::UpdateUITitleTexts() {
    SkinManager* skins = SkinManager::Instance();
    // Without a skin manager the captions fall back to the first skin name, whereas UpdateUIImages
    // leaves the pictures alone.
    const int skin = skins ? skins->GetSkinNumber() : 0;
    // A number outside the name table would index past its end, so the captions then keep their
    // old text.
    if (skin < 0 || skin >= static_cast<int>(EnumNames<Skin>::names.size())) return;
    const std::string name = EnumNames<Skin>::names[skin];
    if (Text* t = _crocodileText.Get()) t->SetText(CrocodileCaption(name));
    if (Text* t = _coupleText.Get()) t->SetText(CoupleCaption(name));
    if (Text* t = _waspText.Get()) t->SetText(WaspCaption(name));
    if (Text* t = _spiderText.Get()) t->SetText(SpiderCaption(name));
}

// The early return applies to hiding as well as showing: with the switch off, passing false does
// not hide the holder.
void HomeUIManager::EnableDisableRateUsButton(bool enableButton) {
    // With the remote switch off the holder keeps whatever the scene gave it.
    if (!GameSeams::isRateUsEnabled || !GameSeams::isRateUsEnabled()) return;
    if (GameObject* holder = _rateUsParent.Get()) holder->SetActive(enableButton);
}

// The fetched result replaces the listener that InitializeButtons added, which asks the game
// manager at each press. The new one keeps the behaviour passed here, and without the removal a
// press would run both.
void HomeUIManager::OnRateUsBehaviorFetched(int behavior, bool rateUsEnabled) {
    Button* rate = _rateUsButton.Get();
    if (rate) rate->onClick().RemoveAllListeners();
    EnableDisableRateUsButton(rateUsEnabled);
    if (rate)
        rate->onClick().AddListener([this, behavior] { OnRateUsButtonClicked(behavior); });
}

// store     | behaviour 1                     | behaviour 2                    | other
// "amazon"  | RateAndReview(false, true)      | OpenApplicationInAmazonStore() | nothing
// "apkpure" | RateAndReview(false, true)      | OpenApplicationInApkPure()     | nothing
// any other | EitherOpenNativeOrRedirect()    | EitherOpenNativeOrRedirect()   | the same
void HomeUIManager::OnRateUsButtonClicked(int behavior) {
    const std::string store = GameSeams::storeName ? GameSeams::storeName() : std::string();
    auto call = [](const std::function<void()>& hook) {
        if (hook) hook();
    };
    if (store == "amazon" || store == "apkpure") {
        if (behavior == 1) {
            if (GameSeams::rateAndReview) GameSeams::rateAndReview(false, true);
        } else if (behavior == 2) {
            // The hook may be empty; call tests it, so a store without one ignores the press.
            call(store == "amazon" ? GameSeams::openApplicationInAmazonStore
                                   : GameSeams::openApplicationInApkPure);
        }
        // Leaves for the two named stores whatever the behaviour was, so a value such as 3 does
        // nothing there instead of reaching the common hook below.
        return;
    }
    call(GameSeams::eitherOpenNativeOrRedirect);
}

HL_REGISTER_COMPONENT(HomeUIManager);

}  // namespace hl
