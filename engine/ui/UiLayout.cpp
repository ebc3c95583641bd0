/*
 * Walks each root canvas's tree depth first and applies its layout components, leaving out an
 * inactive object together with everything below it.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ProportionFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"

namespace hl {

void UiLayout::Apply(Transform* node) {
    GameObject* go = node->gameObject();
    if (!go->activeSelf()) return;
    // Fitters run before grids on the same object.
    for (auto* f : go->GetComponents<ProportionFitter>()) f->Apply();
    for (auto* g : go->GetComponents<GridLayoutGroup>()) g->Apply();
    for (Transform* child : node->children()) Apply(child);
}

void UiLayout::ApplyAll() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) Apply(c->transform());
}

}  // namespace hl
