/*
 * Prepares one hive and reacts to the start of play. Awake finds the components, sets the layer
 * rule and subscribes; Start mirrors the hive by its side of the screen; the end of drawing
 * switches the collider off.
 */
#include "game/level/BeehiveManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drawing/LineDrawer.h"

namespace hl {

HL_REGISTER_COMPONENT(BeehiveManager);

void BeehiveManager::Reflect(TypeBuilder<BeehiveManager>& t) {
    t.Field("_spriteRenderer", &BeehiveManager::_spriteRenderer)
        .Field("_listOfSpriteMasks", &BeehiveManager::_listOfSpriteMasks)
        .Field("_circleCollider", &BeehiveManager::_circleCollider);
}

void BeehiveManager::Awake() {
    // A reference set in the asset wins; the component on the same object is the fallback.
    if (!_spriteRenderer) _spriteRenderer.Reset(GetComponent<SpriteRenderer>());
    if (!_circleCollider) _circleCollider.Reset(GetComponent<CircleCollider2D>());
    // A global setting, repeated by every hive.
    Physics2D::IgnoreLayerCollision(_constBeehiveLayer, _constBeeLayer, true);
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this]() { DisableBeehiveCollider(); });
}

void BeehiveManager::Start() {
    // A hive at exactly x = 0 counts as being on the right.
    bool isOnTheRight = transform()->position().x >= 0;
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetFlipX(isOnTheRight);
    if (isOnTheRight) return;
    // The masks fit a hive on the right as they stand, so just the left one mirrors them: a local
    // x of 0.4 becomes -0.4. The local z is set to 0.
    for (const Ref<Transform>& mask : _listOfSpriteMasks) {
        if (Transform* m = mask.Get()) {
            Vec3 p = m->localPosition();
            m->SetLocalPosition(Vec3(-p.x, p.y, 0));
        }
    }
}

// The subscribed handler holds this object, so it must go before the object does.
void BeehiveManager::OnDestroy() {
    _subscriptions.Clear();
}

void BeehiveManager::DisableBeehiveCollider() {
    if (CircleCollider2D* collider = _circleCollider.Get()) collider->SetEnabled(false);
}

}  // namespace hl
