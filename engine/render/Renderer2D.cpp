/*
 * Keeps the list of enabled renderers that drawing and particle simulation walk, and defines their
 * drawing order. Enabling adds a renderer, disabling or destroying removes it, and its own flag
 * keeps both steps from happening twice.
 */
#include "engine/render/Renderer2D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"

namespace hl {
namespace {
std::vector<Renderer2D*>& Registry() {
    static std::vector<Renderer2D*> list;
    return list;
}
std::uint64_t g_nextCreationIndex = 1;
}  // namespace

Renderer2D::Renderer2D() : _creationIndex(g_nextCreationIndex++) {}

// A copy is a new renderer: it sorts after everything made before it and is not yet listed.
Renderer2D::Renderer2D(const Renderer2D& other)
    : Component(other),
      _sortingLayer(other._sortingLayer),
      _sortingOrder(other._sortingOrder),
      _creationIndex(g_nextCreationIndex++) {}

Renderer2D::~Renderer2D() {
    // Covers destruction without a prior OnDisable, which would leave a dangling pointer in the
    // list.
    Unlist();
}

void Renderer2D::OnEnable() {
    if (_isListed) return;
    Registry().push_back(this);
    _isListed = true;
}

void Renderer2D::OnDisable() {
    Unlist();
}

void Renderer2D::Unlist() {
    if (!_isListed) return;
    auto& list = Registry();
    // Shifts later entries, so a loop over the live list must not disable renderers;
    // SimulateParticles walks a copy.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _isListed = false;
}

const std::vector<Renderer2D*>& Renderer2D::enabledRenderers() {
    return Registry();
}

// Layer 0 with order 5 draws before layer 1 with order 0. Unique creation indices break ties, so
// the unstable std::sort still gives the same order every frame.
bool Renderer2D::DrawsBefore(const Renderer2D* a, const Renderer2D* b) {
    if (a->_sortingLayer != b->_sortingLayer) return a->_sortingLayer < b->_sortingLayer;
    if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
    return a->_creationIndex < b->_creationIndex;
}

void Renderer2D::ReflectSorting(TypeBuilder<Renderer2D> t) {
    t.Custom("sortingOrder", [](Renderer2D& r, const Json& j, LoadContext& ctx) {
        return FieldCodec<int>::Read(j, r._sortingOrder, ctx);
    });
    t.Custom("sortingLayer", [](Renderer2D& r, const Json& j, LoadContext& ctx) {
        return FieldCodec<int>::Read(j, r._sortingLayer, ctx);
    });
}

}  // namespace hl
