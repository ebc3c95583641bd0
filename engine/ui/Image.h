#pragma once
// A UI picture: a sprite (or a solid colour without one) stretched over the rect, tinted by the
// colour. Filled images show only part of the picture, fillAmount 0..1 of it: Horizontal (origin
// 0 left, 1 right), Vertical (0 bottom, 1 top) or Radial360 (origin 0 bottom, 1 right, 2 top,
// 3 left; clockwise by default), as progress bars and timers do.
//
// A main texture (the material's picture, e.g. a hint photo loaded at run time) is shown instead
// of the sprite while set.
#include <array>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace hl {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array names{"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& t);

    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    ImageType type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    bool fillClockwise() const { return _isFillClockwise; }
    void SetFillClockwise(bool v) { _isFillClockwise = v; }
    bool preserveAspect() const { return _isPreservingAspect; }
    void SetPreserveAspect(bool v) { _isPreservingAspect = v; }

    const std::shared_ptr<Texture>& mainTexture() const { return _mainTexture; }
    // Null goes back to the sprite.
    void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }

    // Sizes the rect to the picture's own size in pixels (anchors collapsed to anchorMin).
    void SetNativeSize();

    void Draw(const UiDrawArgs& args) override;
    // Whether a draw with these arguments replaces every pixel of a `width` x `height` target
    // (an opaque colour or an opaque picture whose pixels are made, axis-aligned, covering it).
    bool HidesTarget(const UiDrawArgs& args, int width, int height) const;
    // The scales a draw with these arguments asks the sprite's picture for (Sprite::SourceFor);
    // false without a sprite or while a main texture is shown.
    bool SpriteScales(const UiDrawArgs& args, float& screenScale, float& viewScale) const;

private:
    UiRect DrawRect(const UiRect& rect) const;
    void DrawFilled(const UiDrawArgs& args, SDL_Texture* texture, PixelRect source, int tw, int th,
                    const UiRect& r, Color color) const;

    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _isFillClockwise = true;
    bool _isPreservingAspect = false;
    std::shared_ptr<Texture> _mainTexture;
};

}  // namespace hl
