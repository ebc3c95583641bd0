#pragma once
// Draws a polyline (points in the object's local space) as a smooth strip with round joins and
// round caps, its width blending from startWidth to endWidth and its colour following a gradient
// along the length. Geometry is rebuilt only when points, widths, colours or the transform change,
// so long strokes (hundreds of points) stay cheap to draw.
#include <SDL.h>

#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer2D.h"

namespace hl {

class LineRenderer : public Renderer2D {
public:
    static void Reflect(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& positions() const { return _positions; }

    float startWidth() const { return _startWidth; }
    void SetStartWidth(float w) {
        _startWidth = w;
        MarkDirty();
    }
    float endWidth() const { return _endWidth; }
    void SetEndWidth(float w) {
        _endWidth = w;
        MarkDirty();
    }
    void SetWidth(float w) {
        _startWidth = _endWidth = w;
        MarkDirty();
    }
    const Gradient& colorGradient() const { return _gradient; }
    void SetColorGradient(const Gradient& g) {
        _gradient = g;
        MarkDirty();
    }
    // Whether points are in world space instead of the object's local space (default false).
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool v) {
        _useWorldSpace = v;
        MarkDirty();
    }

    Bounds bounds() const override;
    void Draw(const RenderView& view) override;

    // World-space triangles (x, y, colour per vertex; three vertices per triangle), rebuilt on
    // demand. Exposed for tests and tools.
    struct WorldVertex {
        Vec2 position;
        Color color;
    };
    const std::vector<WorldVertex>& WorldGeometry();

private:
    void MarkDirty() { _isDirty = true; }
    void Rebuild();

    std::vector<Vec3> _positions;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Gradient _gradient;
    bool _useWorldSpace = false;
    Transient<bool> _isDirty{true};
    Transient<std::uint64_t> _builtVersion;
    std::vector<WorldVertex> _geometry;
    std::vector<SDL_Vertex> _pixelVertices;
    RenderView _pixelView;  // the view _pixelVertices were made for
    Transient<bool> _isPixelDirty{true};
    Bounds _bounds;
};

}  // namespace hl
