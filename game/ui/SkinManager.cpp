#include "game/ui/SkinManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameSeams.h"

namespace hl {

HL_REGISTER_COMPONENT(SkinManager);

namespace {
constexpr int _constSkinCount = 10;
}  // namespace

bool SkinManager::IsSkinNumber(int number) {
    return number >= 0 && number < _constSkinCount;
}

void SkinManager::Awake() {
    if (!ClaimInstance()) return;
    // The pets of the game scene are created in the chosen skin.
    GameSeams::chosenSkin = [] {
        SkinManager* manager = Instance();
        return manager ? manager->Skin() : hl::Skin::Doge;
    };
}

void SkinManager::Start() {
    if (Instance() != this) return;
    UpdateSkin();
}

void SkinManager::OnDestroy() {
    if (Instance() == this) GameSeams::chosenSkin = nullptr;
    Singleton<SkinManager>::OnDestroy();
}

void SkinManager::UpdateSkin() {
    _skin = static_cast<hl::Skin>(LoadCharacterNumber());
    OnSkinChanged.Raise();
}

int SkinManager::LoadCharacterNumber() const {
    const auto key = EncryptedPreferences::_constSkinKey;
    if (!SaveSystem::IsThisGameHasGameSave(key)) return 0;
    int stored = SaveSystem::LoadValue(key, EncryptedPreferences::SkinPassphrase());
    // A damaged value may decrypt to any digits; every screen indexes its skin lists with it.
    if (!IsSkinNumber(stored)) {
        Log::Warning("skins: the stored skin " + std::to_string(stored) +
                     " names no skin; using Doge");
        return 0;
    }
    return stored;
}

void SkinManager::SaveCharacterNumber(int characterNumber) {
    if (!IsSkinNumber(characterNumber)) {
        Log::Error("skins: " + std::to_string(characterNumber) + " names no skin");
        return;
    }
    // Opening the skins panel selects the current skin again: the stored value stays untouched.
    if (characterNumber != LoadCharacterNumber())
        SaveSystem::SaveValue(characterNumber, EncryptedPreferences::_constSkinKey,
                              EncryptedPreferences::SkinPassphrase());
    _skin = static_cast<hl::Skin>(characterNumber);
    OnSkinChanged.Raise();
}

}  // namespace hl
