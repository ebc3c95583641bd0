#pragma once
// A beehive created by the spawner: keeps hives and bees from colliding, turns its opening
// towards the screen's centre and lets bodies pass once play starts.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class CircleCollider2D;
class SpriteRenderer;

class BeehiveManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<BeehiveManager>& t);

    static constexpr int _constBeehiveLayer = 7;
    static constexpr int _constBeeLayer = 8;

    // Start of play: the hive's collider goes away.
    void DisableBeehiveCollider();

    SpriteRenderer* BeehiveSprite() const { return _spriteRenderer.Get(); }
    CircleCollider2D* BeehiveCollider() const { return _circleCollider.Get(); }
    const std::vector<Ref<Transform>>& ListOfSpriteMasks() const { return _listOfSpriteMasks; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<SpriteRenderer> _spriteRenderer;
    std::vector<Ref<Transform>> _listOfSpriteMasks;
    Ref<CircleCollider2D> _circleCollider;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
