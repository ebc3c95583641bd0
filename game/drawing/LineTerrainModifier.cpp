/*
 * Reacts to bee hits by turning the broadcast force into an impulse on this piece's body. Awake
 * finds the body and subscribes, Start records the starting pose, and the screenshot switch
 * returns to that pose, so it relies on Start having run.
 */
#include "game/drawing/LineTerrainModifier.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/creatures/Bee.h"

namespace hl {

void LineTerrainModifier::Reflect(TypeBuilder<LineTerrainModifier>& t) {
    // Defaults to the body on the piece's own object.
    t.Field("_rigidbody", &LineTerrainModifier::_rigidbody);
}

void LineTerrainModifier::Awake() {
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody2D>();
    _subscriptions.Add(Bee::OnBeeCollidedWithLineTerrainAddForce,
                       [this](GameObject* piece, Vec2 force, float speed) {
                           AddRelativeForceToLineTerrain(piece, force, speed);
                       });
}

void LineTerrainModifier::Start() {
    _defaultPosition = transform()->position().xy();
    _defaultRotation = transform()->rotation();
}

void LineTerrainModifier::OnDestroy() {
    _subscriptions.Clear();
}

void LineTerrainModifier::AddRelativeForceToLineTerrain(GameObject* lineTerrainObject,
                                                        Vec2 relativeForce, float forceSpeed) {
    // The bee event reaches each subscribed piece, so a piece drops hits meant for another object.
    // A force of (0, 2) at speed 0.5 becomes an impulse of (0, 1).
    if (lineTerrainObject != gameObject() || !_rigidbody) return;
    _rigidbody->AddRelativeForce(relativeForce * forceSpeed, ForceMode2D::Impulse);
}

void LineTerrainModifier::ResetOrContinueLineTerrain(bool isTakingAScreenshot) {
    if (!_rigidbody) return;
    if (isTakingAScreenshot) {
        transform()->SetPosition({_defaultPosition.x, _defaultPosition.y, 0});
        transform()->SetRotation(_defaultRotation);
        _rigidbody->SetBodyType(RigidbodyType2D::Static);
    } else {
        // Releasing leaves the pose alone; the piece moves on from wherever it stands.
        _rigidbody->SetBodyType(RigidbodyType2D::Dynamic);
    }
}

HL_REGISTER_COMPONENT(LineTerrainModifier);

}  // namespace hl
