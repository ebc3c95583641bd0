#pragma once
// Sprites on an integer grid of 1 x 1 unit cells in the object's local space; cell (x, y) covers
// [x, x+1] x [y, y+1]. Draws each used cell's sprite centred in its cell, scaled to the cell.
// Levels use localBounds() (the box of the used cells) to define their extent.
#include <map>
#include <utility>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace hl {

class Tilemap : public Renderer2D {
public:
    static void Reflect(TypeBuilder<Tilemap>& t);

    void SetTile(int x, int y, SpritePtr sprite);  // null clears the cell
    SpritePtr GetTile(int x, int y) const;
    bool HasTile(int x, int y) const { return _cells.count({x, y}) > 0; }
    int tileCount() const { return static_cast<int>(_cells.size()); }
    void ClearAllTiles() { _cells.clear(); }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }

    // Local box of the used cells (empty, centred at the origin, when there are none).
    Bounds localBounds() const;
    Bounds bounds() const override;
    void Draw(const RenderView& view) override;

private:
    std::map<std::pair<int, int>, SpritePtr> _cells;
    Color _color = Color::White();
};

}  // namespace hl
