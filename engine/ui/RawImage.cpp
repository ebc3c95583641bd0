/*
 * Draws a texture, or a part of it chosen by the uv rectangle, over the rect with the graphic's
 * colour. The whole picture goes out as a plain quad in pixel coordinates; a part goes out as a
 * fan with its own texture coordinates.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace hl {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    ReflectGraphic(t.Base<Graphic>());
    // A picture file by content address, like a sprite's.
    t.Custom("texture", [](RawImage& r, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            r._texture.reset();
            return true;
        }
        if (!j.is_string()) return ctx.Fail("expected a picture address (string)");
        r._texture = Sprite::Load(j.get<std::string>())->texture();
        return true;
    });
}
HL_REGISTER_COMPONENT(RawImage);

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !_texture) return;
    // With both anchors at one point the parent adds nothing to the size, so the size delta alone
    // is the rect's size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(
        {static_cast<float>(_texture->width()), static_cast<float>(_texture->height())});
}

void RawImage::Draw(const UiDrawArgs& args) {
    Color color = DrawColor(args);
    SDL_Texture* native = _texture ? _texture->NativeTexture() : nullptr;
    auto corners = UiDraw::Corners(args, args.rect);
    // Without a native texture the rect is filled with the colour alone.
    if (!native) {
        UiDraw::Quad(args, nullptr, {0, 0, 1, 1}, corners, color);
        return;
    }
    int w = _texture->width(), h = _texture->height();
    bool isWhole = _uvRect.x == 0 && _uvRect.y == 0 && _uvRect.width == 1 && _uvRect.height == 1;
    if (isWhole) {
        UiDraw::Quad(args, native, {0, 0, w, h}, corners, color);
        return;
    }
    // uv origin bottom left -> texture coordinates origin top left.
    float u0 = _uvRect.x, u1 = _uvRect.x + _uvRect.width;
    // Flips the vertical axis: the bottom quarter (y 0, height 0.25) becomes v0 0.75 and v1 1.
    float v0 = 1 - (_uvRect.y + _uvRect.height), v1 = 1 - _uvRect.y;
    // The uv pairs run bottom left, bottom right, top right, top left, so the first two corners
    // take v1, the lower edge of the part.
    UiDraw::Fan(args, native, {corners[0], corners[1], corners[2], corners[3]},
                {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}, color);
}

}  // namespace hl
