#include "game/hazards/BladeChild.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl {

HL_REGISTER_COMPONENT(BladeChild);

void BladeChild::Reflect(TypeBuilder<BladeChild>&) {}

void BladeChild::Awake() {
    SetHit(_constHazardDamage, DamageType::Hazard, HazardType::Blade);
    UpdateSpinDirection();
}

void BladeChild::UpdateSpinDirection() {
    float r = transform()->position().x < 0 ? -_constSpin : _constSpin;
    _bladeRotation = Vec3(0, 0, r);
}

void BladeChild::Update() {
    UpdateSpinDirection();
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() + _bladeRotation.z * _constSpinScale * Time::deltaTime());
}

Vec2 BladeChild::PushImpulse() const {
    // Contacts are reported once per physics step, so the push is scaled by the step, not by
    // the frame: the same blade pushes as hard at any frame rate.
    Vec2 p = transform()->position().xy();
    float scale = _constPushScale * Time::fixedDeltaTime();
    return Vec2(p.x * scale, p.y * scale);
}

void BladeChild::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.collider || !collision.collider->gameObject()->CompareTag("Frog")) return;
    if (collision.rigidbody) collision.rigidbody->AddRelativeForce(PushImpulse(), ForceMode2D::Impulse);
    DealDamageToFrog(collision.gameObject);
}

}  // namespace hl
