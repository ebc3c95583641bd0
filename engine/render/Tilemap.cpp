/*
 * Keeps sprites in a sparse map of unit cells, fills it from JSON and draws the cells in view.
 * Reflect registers the reader of "tiles", which passes each entry to ReadTile and from there to
 * SetTile. Cell (x, y) covers x to x + 1 and y to y + 1 in local space, and both the bounds and
 * the drawing rest on that before applying the transform.
 */
#include "engine/render/Tilemap.h"

#include <climits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawUtil.h"

namespace hl {
namespace {

// Counts the cells that entries ask for, so a cell written twice counts twice.
constexpr long long _constMaxTileCells = 1'000'000;

bool ReadInt(const Json& j, const char* key, int& out, LoadContext& ctx) {
    if (!j.contains(key)) return ctx.Fail(std::string("missing \"") + key + "\"");
    return FieldCodec<int>::Read(j[key], out, ctx);
}

// One entry of "tiles": [x, y, "address"], {"x", "y", "sprite"}, or a filled block
// {"x", "y", "w", "h", "sprite"}.
bool ReadTile(Tilemap& map, const Json& j, long long& cells, LoadContext& ctx) {
    if (j.is_array()) {
        int x = 0, y = 0;
        SpritePtr sprite;
        if (j.size() != 3 || !j[2].is_string())
            return ctx.Fail("expected [x, y, \"sprite address\"]");
        if (!FieldCodec<int>::Read(j[0], x, ctx) || !FieldCodec<int>::Read(j[1], y, ctx) ||
            !ReadSpriteAddress(j[2].get<std::string>(), sprite, ctx))
            return false;
        if (++cells > _constMaxTileCells) return ctx.Fail("too many tiles");
        map.SetTile(x, y, sprite);
        return true;
    }
    if (!j.is_object()) return ctx.Fail("expected a tile");
    // Width and height default to 1, so an entry without them is a single tile. An explicit 0 is
    // accepted and places nothing.
    int x = 0, y = 0, w = 1, h = 1;
    if (!ReadInt(j, "x", x, ctx) || !ReadInt(j, "y", y, ctx)) return false;
    if (j.contains("w") && !ReadInt(j, "w", w, ctx)) return false;
    if (j.contains("h") && !ReadInt(j, "h", h, ctx)) return false;
    // Wide arithmetic: a block at x = 2147483647 must not wrap round.
    if (w < 0 || h < 0 || static_cast<long long>(x) + w - 1 > INT_MAX ||
        static_cast<long long>(y) + h - 1 > INT_MAX)
        return ctx.Fail("tile block size out of range");
    // The product of two ints fits in a long long. A block of 1000 x 1000 just reaches the cap
    // when it comes first; one more tile after it fails.
    cells += static_cast<long long>(w) * h;
    // Checked before the sprite is read and the cells are filled, so an oversized block costs no
    // work or memory.
    if (cells > _constMaxTileCells) return ctx.Fail("too many tiles");
    SpritePtr sprite;
    if (!j.contains("sprite")) return ctx.Fail("missing \"sprite\"");
    if (!FieldCodec<SpritePtr>::Read(j["sprite"], sprite, ctx)) return false;
    // Blocks may overlap earlier entries; the later one wins, because SetTile replaces what a cell
    // holds.
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) map.SetTile(x + dx, y + dy, sprite);
    return true;
}

}  // namespace

HL_REGISTER_COMPONENT(Tilemap);

void Tilemap::Reflect(TypeBuilder<Tilemap>& t) {
    t.Custom("tiles", [](Tilemap& map, const Json& j, LoadContext& ctx) {
         if (!j.is_array()) return ctx.Fail("expected an array of tiles");
         std::string base = ctx.path;
         long long cells = 0;  // the cap is on the whole map, not per entry
         for (std::size_t i = 0; i < j.size(); ++i) {
             // While an entry is read the path carries its index, such as "/3" for the fourth. It
             // is put back only on success, so after a failure it still names the entry that
             // failed.
             ctx.path = base + "/" + std::to_string(i);
             if (!ReadTile(map, j[i], cells, ctx)) return false;
         }
         ctx.path = base;
         return true;
     }).Field("color", &Tilemap::_color);
    ReflectSorting(t.Base<Renderer2D>());
}

void Tilemap::SetTile(int x, int y, SpritePtr sprite) {
    // A null sprite removes the cell rather than being stored. Draw relies on this: it uses each
    // stored sprite without a null test.
    if (sprite)
        _cells[{x, y}] = std::move(sprite);
    else
        _cells.erase({x, y});
}

SpritePtr Tilemap::GetTile(int x, int y) const {
    auto it = _cells.find({x, y});
    return it == _cells.end() ? nullptr : it->second;
}

Bounds Tilemap::localBounds() const {
    if (_cells.empty()) return {};
    // Starting from the opposite extremes lets the first cell set all four values. Cells (0, 0)
    // and (2, 1) give a box from (0, 0) to (3, 2), since the far edge is one past the last cell.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const auto& [cell, sprite] : _cells) {
        x0 = std::min(x0, cell.first);
        y0 = std::min(y0, cell.second);
        x1 = std::max(x1, cell.first + 1);
        y1 = std::max(y1, cell.second + 1);
    }
    return Bounds::FromMinMax(Vec3(float(x0), float(y0), 0), Vec3(float(x1), float(y1), 0));
}

Bounds Tilemap::bounds() const {
    Bounds local = localBounds();
    Affine2D m = transform()->LocalToWorld();
    Vec3 lo = local.min(), hi = local.max();
    // All four corners are transformed because under rotation the box's lowest and highest points
    // may come from any of them.
    Vec2 c[4] = {m.Apply({lo.x, lo.y}), m.Apply({hi.x, lo.y}), m.Apply({hi.x, hi.y}),
                 m.Apply({lo.x, hi.y})};
    return BoundsOfPoints(c, 4);
}

void Tilemap::Draw(const RenderView& view) {
    if (!view.renderer || _cells.empty()) return;
    Affine2D m = transform()->LocalToWorld();
    Bounds visible = view.visibleBounds();
    for (const auto& [cell, sprite] : _cells) {
        float x = static_cast<float>(cell.first), y = static_cast<float>(cell.second);
        std::array<Vec2, 4> c{m.Apply({x, y}), m.Apply({x + 1, y}), m.Apply({x + 1, y + 1}),
                              m.Apply({x, y + 1})};
        // Cells out of view are skipped before a source is chosen, so their art is neither
        // rasterised nor uploaded for this draw.
        if (!BoundsOfPoints(c.data(), 4).Intersects(visible)) continue;
        Vec2 art = sprite->pixelSize();
        // Screen pixels per pixel of art, measured along the cell's transformed bottom edge: at
        // 100 pixels per unit, an edge 1 unit long and art 200 wide give 0.5. The floor of 1
        // avoids dividing by zero.
        float screenScale = view.pixelsPerUnit * (c[1] - c[0]).Magnitude() / std::max(art.x, 1.0f);
        Sprite::DrawSource source =
            sprite->SourceFor(screenScale, view.pixelsPerUnit / sprite->pixelsPerUnit());
        SDL_Texture* texture = source.texture->NativeTexture();
        // The texture is null while its pixels are still being gathered; the cell is then left out
        // of this pass.
        if (texture) DrawTexturedQuad(view, texture, source.rect, c, _color);
    }
}

}  // namespace hl
