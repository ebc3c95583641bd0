/*
 * Combines group settings by walking from a node up to the root at each query, with nothing
 * cached, so a changed group or parent shows at the next call. Disabled groups are skipped, but
 * the active state of their objects is not consulted.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace hl {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_isInteractable)
        .Field("blocksRaycasts", &CanvasGroup::_isBlockingRaycasts);
}
HL_REGISTER_COMPONENT(CanvasGroup);

float CanvasGroup::AlphaOf(const Transform* node) {
    // Starting at 1 leaves ungrouped nodes opaque; nested alphas of 0.5 and 0.5 give 0.25.
    float a = 1;
    for (const Transform* t = node; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->_alpha;
    return a;
}

// One enabled group that says no decides it; a group further down cannot switch the subtree back
// on.
bool CanvasGroup::IsInteractable(const Transform* node) {
    for (const Transform* t = node; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->_isInteractable) return false;
    return true;
}

bool CanvasGroup::IsBlockingRaycasts(const Transform* node) {
    for (const Transform* t = node; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->_isBlockingRaycasts) return false;
    return true;
}

}  // namespace hl
