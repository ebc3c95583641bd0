#pragma once
// Holds the pet skin the player chose, for the whole run of the app. The choice is stored
// encrypted under "val.char" and every change is announced with OnSkinChanged (also when the
// same skin is chosen again: listeners must tolerate that).
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticEvent.h"
#include "game/core/GameTypes.h"

namespace hl {

class SkinManager : public Singleton<SkinManager> {
public:
    static void Reflect(TypeBuilder<SkinManager>&) {}

    // The chosen skin was loaded or changed.
    static inline StaticEvent<> OnSkinChanged;

    // Doge until the manager starts.
    hl::Skin Skin() const { return _skin; }
    int GetSkinNumber() const { return static_cast<int>(_skin); }

    // Reads the stored skin and announces it.
    void UpdateSkin();
    // The stored skin; Doge when none was ever stored (or the stored value names no skin).
    int LoadCharacterNumber() const;
    // Stores (when it differs from the stored one) and announces a choice; a number that names
    // no skin is refused.
    void SaveCharacterNumber(int characterNumber);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool IsSkinNumber(int number);

    hl::Skin _skin = hl::Skin::Doge;
};

}  // namespace hl
