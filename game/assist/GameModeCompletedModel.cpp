/*
 * On start this checks the game manager's completed flag and, if it is set, clears it and stages
 * the celebration. The chosen skin picks the animation handed to the presenter, which opens the
 * panel, and the current mode picks the picture to show. Skin and mode serve as indexes into the
 * two arrays, so the order of those arrays must follow the enums.
 */
#include "game/assist/GameModeCompletedModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "game/assist/GameModeCompletedPresenter.h"
#include "game/core/GameManager.h"
#include "game/ui/SkinManager.h"
#include "game/ui/SoundManager.h"

namespace hl {

HL_REGISTER_COMPONENT(GameModeCompletedModel);

namespace {

// Without a skin manager in the scene the Doge skin stands in.
Skin ChosenSkin() {
    SkinManager* skins = SkinManager::Instance();
    return skins ? skins->Skin() : Skin::Doge;
}

// The image on child `index` of a mode picture.
Image* ChildImage(GameObject* picture, int index) {
    Transform* t = picture->transform();
    // A picture with too few children gives null, which callers take as "no slot to fill".
    if (index >= t->childCount()) return nullptr;
    return t->GetChild(index)->gameObject()->GetComponent<Image>();
}

}  // namespace

void GameModeCompletedModel::Reflect(TypeBuilder<GameModeCompletedModel>& t) {
    t.Field("_characters", &GameModeCompletedModel::_characters)
        .Field("_gameModeCompletedPresenter", &GameModeCompletedModel::_gameModeCompletedPresenter)
        .Field("_arrayOfWinningAnimators", &GameModeCompletedModel::_arrayOfWinningAnimators)
        .Field("_arrayOfImageObjects", &GameModeCompletedModel::_arrayOfImageObjects);
}

void GameModeCompletedModel::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsGameModeCompleted()) return;
    // Cleared before anything is shown, so the next start of the scene does not celebrate again.
    gm->SetIsGameModeCompleted(false);
    auto skin = static_cast<std::size_t>(ChosenSkin());
    // A skin beyond the array gives a null animation. That is logged, but the panel, the sound and
    // the picture still follow.
    AnimatorControllerPtr celebrating = skin < _arrayOfWinningAnimators.size() ? _arrayOfWinningAnimators[skin] : nullptr;
    if (!celebrating) Log::Error("mode completed: no celebrating animation for skin " + std::to_string(skin));
    if (GameModeCompletedPresenter* presenter = _gameModeCompletedPresenter.Get())
        presenter->OpenGameModeCompletedCanvas(celebrating);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(_constModeCompletedSoundEffect);
    EnableGameModeImageAndUpdateUI();
}

void GameModeCompletedModel::EnableGameModeImageAndUpdateUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameMode m = gm->GameMode();
    Skin s = ChosenSkin();
    auto mode = static_cast<std::size_t>(m);
    GameObject* picture = mode < _arrayOfImageObjects.size() ? _arrayOfImageObjects[mode].Get() : nullptr;
    if (picture) picture->SetActive(true);
    // The pictures of Combo and QueenBee are shown as they are, with no sprite replaced.
    bool hasPetSlots = m != GameMode::Combo && m != GameMode::QueenBee;
    int skin = static_cast<int>(s);
    if (picture && hasPetSlots && _characters && skin >= 0 && skin <= 9) {
        // Child 0 gets sprite 4 of the skin for Wasp and sprite 2 for the other modes with slots.
        // Couple shows a second pet, so its child 1 gets sprite 3.
        if (Image* first = ChildImage(picture, 0)) first->SetSprite(_characters->SpriteOf(s, m == GameMode::Wasp ? 4 : 2));
        if (m == GameMode::Couple)
            if (Image* second = ChildImage(picture, 1)) second->SetSprite(_characters->SpriteOf(s, 3));
    }
    // Also runs when the mode has no picture of its own, so a picture left active in the scene
    // does not stay visible.
    for (std::size_t i = 0; i < _arrayOfImageObjects.size(); ++i)
        if (i != mode)
            if (GameObject* other = _arrayOfImageObjects[i].Get()) other->SetActive(false);
}

}  // namespace hl
