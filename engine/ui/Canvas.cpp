/*
 * Turns the current screen size into a canvas scale, rect and root matrix, and decides which
 * canvases are drawn and in what order. The measurements are worked out from Screen at each call,
 * so a resize needs no notification. OnEnable and OnDisable maintain a shared list of canvases,
 * which RootCanvasesInDrawOrder prunes, filters and sorts.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

namespace hl {
namespace {
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
long g_serial = 0;
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight);
}
HL_REGISTER_COMPONENT(Canvas);

float Canvas::scaleFactor() const {
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    // The lower bounds keep the ratios positive, since log2 of zero would make the scale infinite
    // or NaN.
    float rw = std::max(1.0f, _referenceResolution.x), rh = std::max(1.0f, _referenceResolution.y);
    float logW = std::log2(w / rw), logH = std::log2(h / rh);
    // A 2160 x 1920 screen against 1080 x 1920 gives logs 1 and 0; at match 0.5 the scale is
    // 2^0.5, about 1.41.
    return std::exp2(Lerp(logW, logH, Clamp01(_matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

UiRect Canvas::ownRect() const {
    Vec2 s = size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

Affine2D Canvas::RootMatrix() const {
    Affine2D m;
    float s = scaleFactor();
    m.a = s;
    m.d = s;
    // Canvas space has its origin mid-screen, so the translation puts ownRect's lower left corner
    // at pixel (0, 0).
    m.tx = Screen::width() * 0.5f;
    m.ty = Screen::height() * 0.5f;
    return m;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    return screen / scaleFactor();
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// The walk continues past each match, so the topmost enabled canvas wins; null if there is none.
Canvas* Canvas::RootCanvasOf(const Transform* node) {
    Canvas* found = nullptr;
    for (const Transform* t = node; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    auto& all = Enabled();
    // Dead references go first, because the loop below dereferences each entry.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<Canvas>& c) { return !c; }),
              all.end());
    std::vector<Canvas*> out;
    for (auto& c : all)
        if (c->isActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c.Get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        return a->_enableSerial.value < b->_enableSerial.value;
    });
    return out;
}

void Canvas::OnEnable() {
    // Enabling again takes a new serial, which moves the canvas above others of equal
    // sortingOrder.
    _enableSerial = ++g_serial;
    Enabled().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
              all.end());
}

}  // namespace hl
