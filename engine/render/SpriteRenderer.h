#pragma once
// Draws a sprite at its object's world transform (position, rotation, scale, the sprite's pivot),
// tinted by a colour, optionally flipped, optionally shown only inside or outside sprite masks.
#include <array>
#include <memory>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

struct SDL_Texture;

namespace hl {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <>
struct EnumNames<SpriteMaskInteraction> {
    static constexpr std::array names{"None", "VisibleInsideMask", "VisibleOutsideMask"};
};

class SpriteRenderer : public Renderer2D {
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& t);
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool v) { _flipX = v; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool v) { _flipY = v; }
    SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction m) { _maskInteraction = m; }

    // World-space box of the transformed sprite (empty at the object's position without one).
    Bounds bounds() const override;
    void Draw(const RenderView& view) override;
    bool HidesView(const RenderView& view) const override;

    // The four world corners of the sprite quad: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> WorldCorners() const;
    // The scales a draw in this view asks the sprite's picture for (Sprite::SourceFor); false
    // when there is no sprite or the view does not see it.
    bool ScalesInView(const RenderView& view, float& screenScale, float& viewScale) const;

private:
    SDL_Texture* MaskedTexture(const Sprite::DrawSource& source);
    void ReleaseMaskedTexture();

    SpritePtr _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
    // Per-instance streaming texture holding the sprite multiplied by the mask coverage.
    Transient<SDL_Texture*> _maskedTexture;
    Transient<unsigned> _maskedGeneration;
    Transient<int> _maskedW, _maskedH;
};

}  // namespace hl
