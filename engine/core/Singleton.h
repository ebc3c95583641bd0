#pragma once
// The game's singleton rule: the first copy becomes Instance and survives scene changes; a later
// copy destroys its own object when it is created.
//
//   class GameManager : public Singleton<GameManager> { void Awake() override; };
//   void GameManager::Awake() { if (!ClaimInstance()) return; ... }
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hl {

template <typename T>
class Singleton : public Behaviour {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    // Returns false (and destroys this object) when an instance exists already.
    bool ClaimInstance(bool surviveSceneChanges = true) {
        T* current = _instance.Get();
        if (current && current != static_cast<T*>(this)) {
            Destroy(gameObject());
            return false;
        }
        _instance.Reset(static_cast<T*>(this));
        if (surviveSceneChanges) GameObject::DontDestroyOnLoad(gameObject());
        return true;
    }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace hl
