/*
 * Draws a texture, a sprite or a plain coloured rectangle into the element's rect. Draw fits the
 * rect to the picture's aspect, picks a source at the on-screen scale and sends either one quad
 * or, for filled images, a triangle fan. A directly set texture takes precedence over the sprite
 * throughout. HidesTarget repeats the same choices to tell whether the image covers a whole target
 * opaquely, so changes to Draw's geometry or source must be matched there.
 */
#include "engine/ui/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace hl {

void Image::Reflect(TypeBuilder<Image>& t) {
    ReflectGraphic(t.Base<Graphic>());
    t.Field("sprite", &Image::_sprite)
        .Field("type", &Image::_type)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillClockwise", &Image::_isFillClockwise)
        .Field("preserveAspect", &Image::_isPreservingAspect);
}
HL_REGISTER_COMPONENT(Image);

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vec2 size;
    if (_mainTexture)
        size = {static_cast<float>(_mainTexture->width()),
                static_cast<float>(_mainTexture->height())};
    else if (_sprite)
        size = _sprite->pixelSize();
    else
        return;
    // The anchors are brought together first, so that sizeDelta alone gives the size instead of
    // adding to a stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

UiRect Image::DrawRect(const UiRect& rect) const {
    if (!_isPreservingAspect) return rect;
    Vec2 content;
    if (_mainTexture)
        content = {static_cast<float>(_mainTexture->width()),
                   static_cast<float>(_mainTexture->height())};
    else if (_sprite)
        content = _sprite->pixelSize();
    // An image without art, or an empty rect, has no usable aspect; returning here also avoids
    // dividing by zero.
    if (content.x <= 0 || content.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    Vec2 pivot = rectTransform() ? rectTransform()->pivot() : Vec2{0.5f, 0.5f};
    float aspect = content.x / content.y;
    UiRect r = rect;
    // The rect is wider than the picture, so its width shrinks: a square picture in 200 x 100
    // becomes 100 wide, and pivot.x 0.5 moves it right by 50.
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

bool Image::SpriteScales(const UiDrawArgs& args, float& screenScale, float& viewScale) const {
    if (_mainTexture || !_sprite || !_sprite->texture()) return false;
    // Rasterised at the size the screen shows the rectangle (the smaller of its two scales: a
    // picture stretched along one axis is not rasterised huge).
    auto corners = UiDraw::Corners(args, DrawRect(args.rect));
    Vec2 art = _sprite->pixelSize();
    // Edge lengths are measured after the transform. Art of 100 x 50 shown at 200 x 150 pixels
    // gives ratios 2 and 3, so 2 is used.
    screenScale = std::min((corners[1] - corners[0]).Magnitude() / std::max(art.x, 1.0f),
                           (corners[3] - corners[0]).Magnitude() / std::max(art.y, 1.0f));
    viewScale = args.scaleFactor;
    return true;
}

void Image::Draw(const UiDrawArgs& args) {
    Color color = DrawColor(args);
    // Invisible images leave before SourceFor is asked for any pixels.
    if (color.a <= 0) return;
    SDL_Texture* native = nullptr;
    // A 1 x 1 source in a 1 x 1 texture keeps the texture coordinates in 0..1 for a plain
    // rectangle.
    PixelRect source{0, 0, 1, 1};
    int tw = 1, th = 1;
    if (_mainTexture) {
        native = _mainTexture->NativeTexture();
        tw = _mainTexture->width();
        th = _mainTexture->height();
        source = {0, 0, tw, th};
    }
    UiRect r = DrawRect(args.rect);
    // False for a directly set texture, so the values taken from it above stand.
    if (float screenScale = 1, viewScale = 1; SpriteScales(args, screenScale, viewScale)) {
        Sprite::DrawSource drawn = _sprite->SourceFor(screenScale, viewScale);
        native = drawn.texture->NativeTexture();
        tw = drawn.texture->width();
        th = drawn.texture->height();
        source = drawn.rect;
    }
    // Art whose pixels are still being made draws nothing this pass (the frame is drawn again once
    // they are); only an image without art is a plain coloured rectangle.
    if (!native && (_mainTexture || (_sprite && _sprite->texture()))) return;
    if (_type == ImageType::Filled) {
        DrawFilled(args, native, source, tw, th, r, color);
        return;
    }
    UiDraw::Quad(args, native, source, UiDraw::Corners(args, r), color);
}

// A false answer means coverage is not established, not that the target shows through: a sprite
// without a texture gets false although Draw paints it as a plain rectangle.
bool Image::HidesTarget(const UiDrawArgs& args, int width, int height) const {
    // DrawColor includes the state tint and canvas groups, so a faded parent also rules the image
    // out.
    if (_type != ImageType::Simple || _mainTexture || DrawColor(args).a < 1) return false;
    PixelRect source{0, 0, 1, 1};
    const bool isTextured = _sprite != nullptr;
    if (isTextured) {
        float screenScale = 1, viewScale = 1;
        if (!SpriteScales(args, screenScale, viewScale)) return false;
        Sprite::DrawSource drawn = _sprite->SourceFor(screenScale, viewScale);
        // IsOpaqueInside first: it is false while the pixels are not made, and never makes them.
        if (!drawn.texture || !drawn.texture->IsOpaqueInside() || !drawn.texture->IsOpaque()) return false;
        source = drawn.rect;
    }
    return UiDraw::QuadCoversTarget(args, isTextured, source, UiDraw::Corners(args, DrawRect(args.rect)), width,
                                    height);
}

void Image::DrawFilled(const UiDrawArgs& args, SDL_Texture* texture, PixelRect src, int tw, int th,
                       const UiRect& r, Color color) const {
    float f = _fillAmount;
    if (f <= 0) return;
    // (u, v) in 0..1 over the rect, v up, to screen point and texture coordinate.
    auto point = [&](Vec2 uv) { return args.toScreen.Apply(r.PointAt(uv)); };
    // Texture rows count downward, hence 1 - v. For source (10, 20, 50, 40) in a 100 x 100
    // texture, uv (0, 1) maps to (0.1, 0.2) and (0, 0) to (0.1, 0.6).
    auto texel = [&](Vec2 uv) {
        return Vec2{(src.x + uv.x * src.w) / static_cast<float>(tw),
                    (src.y + (1 - uv.y) * src.h) / static_cast<float>(th)};
    };
    std::vector<Vec2> uvs;
    if (_fillMethod == FillMethod::Radial360) {
        constexpr float kPi = 3.14159265f;
        // Angles run anticlockwise with v up, so origins 0 to 3 are bottom, right, top and left;
        // other values are clamped.
        const float originAngle[4] = {-90, 0, 90, 180};
        float start = originAngle[std::clamp(_fillOrigin, 0, 3)];
        float sweep = 360 * f * (_isFillClockwise ? -1.0f : 1.0f);
        // The fan's rim: the start, every corner of the square crossed on the way, the end.
        float direction = _isFillClockwise ? -1.0f : 1.0f;
        std::vector<float> angles{start};
        // Corners lie at 45 degrees plus multiples of 90. This range spans -675 to 765, enough for
        // a full turn either way from any origin.
        for (int k = -8; k <= 8; ++k) {
            float corner = 45.0f + 90.0f * static_cast<float>(k);
            float d = direction * (corner - start);
            // Strict bounds keep the two ends from being added twice. Origin 2, clockwise, amount
            // 0.5 starts at 90 and sweeps -180, passing the corners at 45 and -45.
            if (d > 0 && d < std::fabs(sweep)) angles.push_back(corner);
        }
        // Corners were collected in rising order, which is backwards for a clockwise fill; the
        // start stays first, outside the sort.
        std::sort(angles.begin() + 1, angles.end(), [direction, start](float a, float b) {
            return direction * (a - start) < direction * (b - start);
        });
        angles.push_back(start + sweep);
        // The centre comes first because the rim points fan out from it.
        uvs.push_back({0.5f, 0.5f});
        for (float a : angles) {
            float rad = a * kPi / 180;
            Vec2 d{std::cos(rad), std::sin(rad)};
            // Stretches the direction until its longer component is 0.5, which lands on the
            // square's edge: 45 degrees gives uv (1, 1), not a point on a circle.
            float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
            uvs.push_back({0.5f + d.x * k, 0.5f + d.y * k});
        }
    } else {
        float lo = 0, hi = 1;
        // Origin 1 fills from the right or top, other values from the left or bottom. An amount of
        // 0.25 gives 0.75 to 1 or 0 to 0.25.
        if (_fillOrigin == 1)
            lo = 1 - f;
        else
            hi = f;
        if (_fillMethod == FillMethod::Horizontal)
            uvs = {{lo, 0}, {hi, 0}, {hi, 1}, {lo, 1}};
        else
            uvs = {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
    }
    std::vector<Vec2> points, texels;
    // Position and texel come from the same uv, so a partial fill uncovers the picture instead of
    // squeezing it.
    for (Vec2 uv : uvs) {
        points.push_back(point(uv));
        texels.push_back(texel(uv));
    }
    UiDraw::Fan(args, texture, points, texels, color);
}

}  // namespace hl
