#pragma once
// A UI picture from a texture (a render-target photo, a loaded picture), with an optional
// uv rectangle (0..1, origin bottom left) choosing the part shown.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace hl {

class RawImage : public Graphic {
public:
    static void Reflect(TypeBuilder<RawImage>& t);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    UiRect uvRect() const { return _uvRect; }
    void SetUvRect(UiRect r) { _uvRect = r; }

    // Sizes the rect to the texture's size in pixels (anchors collapsed to anchorMin).
    void SetNativeSize();
    void Draw(const UiDrawArgs& args) override;

private:
    std::shared_ptr<Texture> _texture;
    UiRect _uvRect{0, 0, 1, 1};
};

}  // namespace hl
