/*
 * Keeps the loose half of a tree in one of two states: static at its recorded place with sorting
 * order 0, or dynamic with sorting order 3. The round start and the screenshot switch share the
 * same two release methods. Body and sprite are checked separately, so either can be missing
 * without stopping the other's change.
 */
#include "game/hazards/CrackedTreeManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/drawing/LineDrawer.h"

namespace hl {

HL_REGISTER_COMPONENT(CrackedTreeManager);

void CrackedTreeManager::Reflect(TypeBuilder<CrackedTreeManager>& t) {
    t.Field("_secondHalfBody", &CrackedTreeManager::_secondHalfBody)
        .Field("_secondHalfSprite", &CrackedTreeManager::_secondHalfSprite);
}

void CrackedTreeManager::Awake() {
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this]() {
        UsePhysicsForSecondHalf();
        ChangeSortOrderForTheSecondHalf();
    });
}

void CrackedTreeManager::Start() {
    // Kept in local coordinates, so the reset still fits if the tree's parent has moved. It must
    // be read before the half is released, or the fallen place would be recorded.
    if (Rigidbody2D* body = _secondHalfBody.Get())
        _defaultPositionSecondHalf = body->transform()->localPosition().xy();
}

void CrackedTreeManager::OnDestroy() { _subscriptions.Clear(); }

void CrackedTreeManager::UsePhysicsForSecondHalf() {
    if (Rigidbody2D* body = _secondHalfBody.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

void CrackedTreeManager::ChangeSortOrderForTheSecondHalf() {
    if (SpriteRenderer* sprite = _secondHalfSprite.Get()) sprite->SetSortingOrder(_constFallenSortingOrder);
}

void CrackedTreeManager::ResetOrContinueSecondHalfCrackedTree(bool isTakingAScreenshot) {
    Rigidbody2D* body = _secondHalfBody.Get();
    SpriteRenderer* sprite = _secondHalfSprite.Get();
    if (!isTakingAScreenshot) {
        UsePhysicsForSecondHalf();
        ChangeSortOrderForTheSecondHalf();
        return;
    }
    if (body) {
        Transform* t = body->transform();
        t->SetLocalPosition(Vec3(_defaultPositionSecondHalf.x, _defaultPositionSecondHalf.y, 0));
        // The starting rotation isn't recorded: a reset assumes that the half stands at local
        // rotation 0.
        t->SetLocalRotation(0);
        body->SetBodyType(RigidbodyType2D::Static);
    }
    if (sprite) sprite->SetSortingOrder(_constStandingSortingOrder);
}

}  // namespace hl
