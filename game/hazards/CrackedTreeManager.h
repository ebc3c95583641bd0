#pragma once
// A cracked tree: two halves, the loose one held still until the round starts; then it breaks
// off, falls under the physics and is drawn in front of the other sprites.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

namespace hl {

class Rigidbody2D;
class SpriteRenderer;

class CrackedTreeManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<CrackedTreeManager>& t);

    static constexpr int _constFallenSortingOrder = 3;
    static constexpr int _constStandingSortingOrder = 0;

    void UsePhysicsForSecondHalf();
    void ChangeSortOrderForTheSecondHalf();
    // True: back to the starting place, held still and drawn behind (a level picture);
    // false: released again and drawn in front.
    void ResetOrContinueSecondHalfCrackedTree(bool isTakingAScreenshot);

    Vec2 DefaultPositionSecondHalf() const { return _defaultPositionSecondHalf; }
    Rigidbody2D* SecondHalfBody() const { return _secondHalfBody.Get(); }
    SpriteRenderer* SecondHalfSprite() const { return _secondHalfSprite.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<Rigidbody2D> _secondHalfBody;
    Ref<SpriteRenderer> _secondHalfSprite;
    Vec2 _defaultPositionSecondHalf;
    SubscriptionSet _subscriptions;
};

}  // namespace hl
