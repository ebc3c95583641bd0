#pragma once
// Base of everything the cameras draw in the world: sprites, lines, tile maps, particles.
// Renderers are drawn by sorting layer, then sorting order, then creation order.
#include <cstdint>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/render/RenderView.h"

namespace hl {

class ParticleSystem;

class Renderer2D : public Component {
public:
    Renderer2D();
    Renderer2D(const Renderer2D& other);
    ~Renderer2D() override;

    int sortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    std::uint64_t creationIndex() const { return _creationIndex; }

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    virtual void Draw(const RenderView& view) = 0;
    // True when drawing this now covers every pixel of the view's target with opaque pixels, so
    // nothing drawn before it (nor the camera's clear) can show.
    virtual bool HidesView(const RenderView& view) const { return false; }
    // The particle system this renderer is, if it is one (RenderSystem advances those every
    // frame; asked of every enabled renderer, so no cast is needed).
    virtual ParticleSystem* AsParticleSystem() { return nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers of active objects, in no particular order.
    static const std::vector<Renderer2D*>& enabledRenderers();
    static bool DrawsBefore(const Renderer2D* a, const Renderer2D* b);

    // Adds the "sortingOrder" and "sortingLayer" content fields to a renderer type.
    static void ReflectSorting(TypeBuilder<Renderer2D> t);

protected:
    int _sortingLayer = 0;
    int _sortingOrder = 0;

private:
    void Unlist();
    std::uint64_t _creationIndex;
    bool _isListed = false;
};

}  // namespace hl
