#pragma once
// A sprite: a texture (or a rectangle of one), a pivot and a pixels-per-unit scale.
//
// Sprites are loaded by content address ("art/pets/doge_male_idle.svg") from the content folder
// (HIVELARK_CONTENT_DIR in the environment, else the build's default) and cached by address.
// SVG files are rasterised when first drawn or read, never in runs that do not draw. Drawing asks
// for the size the screen shows (`SourceFor`), so art is copied pixel for pixel at any window
// size; pixel reads and masks use `texture()`, rasterised at `rasterScale()` times the SVG's own
// size. Sizes in world units always refer to the SVG's own size (pixelsPerUnit 100: a 200 x 100
// SVG is 2 x 1 units), whatever the raster size.
// A missing or unreadable file logs an error naming it and gives a magenta placeholder.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace hl {

class SvgText;

// A rectangle in texture pixels, origin at the top left of the texture.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Sprite {
public:
    static constexpr float _defaultPixelsPerUnit = 100.0f;

    // Cached by address; never null (a placeholder stands in for a missing file).
    static std::shared_ptr<Sprite> Load(const std::string& address);
    // A sprite over the whole texture (e.g. a render target read back). `nominalSize` is the
    // size in pixels that pixelsPerUnit refers to (default: the texture's own size).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = _defaultPixelsPerUnit);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect,
                                          Vec2 nominalSize, Vec2 pivot, float pixelsPerUnit);
    // The magenta square used for missing art (1 x 1 unit).
    static std::shared_ptr<Sprite> Placeholder();

    // Drops cached sprites nobody else holds; returns how many were dropped.
    static int ReleaseUnused();
    static void ClearCache();
    static bool IsCached(const std::string& address);

    // Density at which SVGs are rasterised (texture pixels per SVG pixel); default 1.
    static float rasterScale();
    static void SetRasterScale(float scale);
    // The content folder sprites are read from.
    static std::string ContentDir();

    const std::shared_ptr<Texture>& texture() const { return _texture; }

    // What to draw when the sprite is shown at `screenScale` screen pixels per art pixel, in a
    // view that shows art at `viewScale` (a camera's pixels per unit over the sprite's, or a
    // canvas's scale factor). An SVG sprite gives a texture rasterised at that size, made once per
    // pixel size and kept with the sprite, so every scene sharing the sprite shares it. Scales
    // other than the view's are rounded to quarter-octave steps, so a sprite growing in a tween is
    // not rasterised again every frame. Other sprites give their own texture and rectangle.
    struct DrawSource {
        Texture* texture = nullptr;
        PixelRect rect;
    };
    DrawSource SourceFor(float screenScale, float viewScale) const;
    // `screenScale` rounded as SourceFor rounds it.
    static float SnapRasterScale(float screenScale, float viewScale);
    // True if any picture of this sprite was rasterised (for drawing or reading).
    bool HasRasterised() const;
    // Textures rasterised for drawing that the sprite keeps at most (least recently used go).
    static constexpr int _constMaxDrawSizes = 4;
    // Largest raster size asked for, in multiples of the view's scale.
    static constexpr float _constMaxOverViewScale = 2.0f;
    // Part of the texture this sprite shows.
    PixelRect textureRect() const { return _rect; }
    // Size in the art's own pixels (an SVG's declared size).
    Vec2 pixelSize() const { return _nominalSize; }
    Vec2 pivot() const { return _pivot; }  // 0..1 from the bottom left
    void SetPivot(Vec2 pivot) { _pivot = pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    Vec2 worldSize() const { return _nominalSize / _pixelsPerUnit; }
    const std::string& address() const { return _address; }
    bool IsPlaceholder() const { return _isPlaceholder; }

private:
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<const SvgText> _svg;  // the document, for rasterising at other sizes
    mutable std::vector<std::shared_ptr<Texture>> _drawTextures;  // most recently used first
    PixelRect _rect;
    Vec2 _nominalSize;
    Vec2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = _defaultPixelsPerUnit;
    std::string _address;
    bool _isPlaceholder = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Loads the sprite of a content field: an unsafe address is refused; missing art stays a
// placeholder but is logged with the file and place that named it.
bool ReadSpriteAddress(const std::string& address, std::shared_ptr<Sprite>& out, LoadContext& ctx);

// Content files name a sprite by its address string; null clears it.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, LoadContext& ctx);
};

}  // namespace hl
