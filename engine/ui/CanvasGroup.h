#pragma once
// Fades and switches a whole UI subtree: alpha multiplies into every graphic below; a group that
// is not interactable makes every button and input field below unpressable; one that does not
// block raycasts lets touches pass through everything below. Nested groups combine.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hl {

class CanvasGroup : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = Clamp01(a); }
    bool interactable() const { return _isInteractable; }
    void SetInteractable(bool v) { _isInteractable = v; }
    bool blocksRaycasts() const { return _isBlockingRaycasts; }
    void SetBlocksRaycasts(bool v) { _isBlockingRaycasts = v; }

    // The combined effect of the enabled groups on `node` and its ancestors.
    static float AlphaOf(const Transform* node);
    static bool IsInteractable(const Transform* node);
    static bool IsBlockingRaycasts(const Transform* node);

private:
    float _alpha = 1;
    bool _isInteractable = true;
    bool _isBlockingRaycasts = true;
};

}  // namespace hl
