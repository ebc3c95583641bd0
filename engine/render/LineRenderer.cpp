/*
 * Turns a list of points into world-space triangles and draws them in pixels, with a cache for
 * each of the two stages. Setters only mark the geometry dirty; WorldGeometry() rebuilds it when
 * that flag is set or the transform's version has changed, and then marks the pixel vertices
 * stale. Draw() converts to pixels again only when they are stale or the view differs. bounds()
 * takes the same path, because the box is computed from the finished triangles.
 */
#include "engine/render/LineRenderer.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawUtil.h"

namespace hl {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFanStep = kPi / 8;  // at most 22.5 degrees per triangle of a round join or cap

// A point of the line once duplicates are gone, with its width and colour already resolved from
// its place along the length.
struct StripPoint {
    Vec2 p;
    float halfWidth;
    Color color;
};

// A quarter turn counterclockwise with y up: (1, 0) gives (0, 1).
Vec2 LeftNormal(Vec2 d) {
    return {-d.y, d.x};
}
Vec2 Rotate(Vec2 v, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Triangle(std::vector<LineRenderer::WorldVertex>& out, Vec2 a, Vec2 b, Vec2 c, Color color) {
    out.push_back({a, color});
    out.push_back({b, color});
    out.push_back({c, color});
}

// Fan around `center` from direction `from` turning by `angle` radians (sign = direction).
void Fan(std::vector<LineRenderer::WorldVertex>& out, const StripPoint& sp, Vec2 from,
         float angle) {
    // Rounding up keeps each slice within kFanStep: a half disc gets 8 triangles, a full one 16.
    // The minimum of 1 avoids dividing by zero for a zero angle.
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kFanStep)));
    float step = angle / steps;
    Vec2 prev = from;
    for (int i = 1; i <= steps; ++i) {
        // Turned from the start vector each time, not from `prev`, so rounding errors do not add
        // up around the fan.
        Vec2 next = Rotate(from, step * i);
        Triangle(out, sp.p, sp.p + prev * sp.halfWidth, sp.p + next * sp.halfWidth, sp.color);
        prev = next;
    }
}

}  // namespace

HL_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    // These four fields are read into a local and passed to the setter, which marks the geometry
    // dirty. A failed read returns first, leaving the line's old value in place.
    t.Custom("startWidth",
             [](LineRenderer& l, const Json& j, LoadContext& ctx) {
                 float w;
                 if (!FieldCodec<float>::Read(j, w, ctx)) return false;
                 l.SetStartWidth(w);
                 return true;
             })
        .Custom("endWidth",
                [](LineRenderer& l, const Json& j, LoadContext& ctx) {
                    float w;
                    if (!FieldCodec<float>::Read(j, w, ctx)) return false;
                    l.SetEndWidth(w);
                    return true;
                })
        .Custom("gradient",
                [](LineRenderer& l, const Json& j, LoadContext& ctx) {
                    Gradient g;
                    if (!FieldCodec<Gradient>::Read(j, g, ctx)) return false;
                    l.SetColorGradient(g);
                    return true;
                })
        .Custom("positions",
                [](LineRenderer& l, const Json& j, LoadContext& ctx) {
                    std::vector<Vec3> points;
                    if (!FieldCodec<std::vector<Vec3>>::Read(j, points, ctx)) return false;
                    l.SetPositions(points);
                    return true;
                })
        .Field("useWorldSpace", &LineRenderer::_useWorldSpace);
    ReflectSorting(t.Base<Renderer2D>());
}

// A negative count empties the line. Shrinking drops points from the end and leaves the others as
// they were.
void LineRenderer::SetPositionCount(int count) {
    _positions.resize(static_cast<std::size_t>(std::max(0, count)));
    MarkDirty();
}

// An index out of range quietly gives a default Vec3, while SetPosition logs an error and changes
// nothing.
Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
                   std::to_string(positionCount()) + " points)");
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
    MarkDirty();
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) {
    _positions = positions;
    MarkDirty();
}

const std::vector<LineRenderer::WorldVertex>& LineRenderer::WorldGeometry() {
    // World-space points do not depend on the transform, so a fixed version keeps a moving object
    // from causing rebuilds.
    std::uint64_t version = _useWorldSpace ? 0 : transform()->version();
    if (_isDirty.value || version != _builtVersion.value) {
        _builtVersion = version;
        Rebuild();
        _isDirty = false;
        _isPixelDirty = true;
    }
    return _geometry;
}

void LineRenderer::Rebuild() {
    _geometry.clear();
    // World points, without consecutive duplicates (they have no direction).
    Affine2D m = _useWorldSpace ? Affine2D{} : transform()->LocalToWorld();
    std::vector<Vec2> pts;
    pts.reserve(_positions.size());
    for (const Vec3& p : _positions) {
        Vec2 w = m.Apply(p.xy());
        // The limit is on the squared distance, so points within about 1e-6 units of the last kept
        // point are dropped. A closed line keeps its final point, since only neighbours are
        // compared.
        if (pts.empty() || (w - pts.back()).SqrMagnitude() > 1e-12f) pts.push_back(w);
    }
    if (pts.empty()) {
        // With no points the box has no size and sits at the object, and the geometry stays empty,
        // so Draw() stops early.
        _bounds = {transform()->position(), {}};
        return;
    }
    // Length fraction of each point decides its width and colour.
    std::vector<float> along(pts.size(), 0);
    for (std::size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    float total = along.back();
    std::vector<StripPoint> sp(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Points at x = 0, 1 and 4 give t = 0, 0.25 and 1; with widths 0.1 to 0.5 the middle one
        // is 0.2 wide, a half width of 0.1. A single point has no length and takes t = 0.
        float t = total > 0 ? along[i] / total : 0;
        sp[i] = {pts[i], 0.5f * Lerp(_startWidth, _endWidth, t), _gradient.Evaluate(t)};
    }
    // A single remaining point has no direction for a strip, so it becomes a full disc of the
    // start width.
    if (sp.size() == 1) {
        Fan(_geometry, sp[0], {1, 0}, 2 * kPi);
    } else {
        for (std::size_t i = 0; i + 1 < sp.size(); ++i) {
            const StripPoint& a = sp[i];
            const StripPoint& b = sp[i + 1];
            // Each segment uses its own normal, so at a bend the quads overlap on the inner side
            // and leave a wedge open on the outer side.
            Vec2 n = LeftNormal((b.p - a.p).Normalized());
            Vec2 a0 = a.p + n * a.halfWidth, a1 = a.p - n * a.halfWidth;
            Vec2 b0 = b.p + n * b.halfWidth, b1 = b.p - n * b.halfWidth;
            // Two triangles share the diagonal a0-b1; index 0 is the left edge and 1 the right
            // edge, seen along the segment.
            _geometry.push_back({a0, a.color});
            _geometry.push_back({a1, a.color});
            _geometry.push_back({b1, b.color});
            _geometry.push_back({a0, a.color});
            _geometry.push_back({b1, b.color});
            _geometry.push_back({b0, b.color});
        }
        // Round joins fill the wedge on the outer side of each bend.
        for (std::size_t i = 1; i + 1 < sp.size(); ++i) {
            Vec2 d0 = (sp[i].p - sp[i - 1].p).Normalized();
            Vec2 d1 = (sp[i + 1].p - sp[i].p).Normalized();
            float cross = d0.x * d1.y - d0.y * d1.x;
            // The signed turn, positive to the left. From (1, 0) to (0, 1) cross is 1 and dot 0,
            // giving 90 degrees: the fan then starts at the right normal (0, -1) and ends at (1,
            // 0), the right normal of the next segment. A full reversal gives a half disc.
            float angle = std::atan2(cross, Vec2::Dot(d0, d1));
            if (std::fabs(angle) < 1e-3f) continue;
            // Turning left leaves the gap on the right side, and the other way round.
            Vec2 from = angle > 0 ? -LeftNormal(d0) : LeftNormal(d0);
            Fan(_geometry, sp[i], from, angle);
        }
        // Round caps: half discs behind the first point and beyond the last.
        Vec2 dStart = (sp[1].p - sp[0].p).Normalized();
        // Both caps turn counterclockwise by half a circle. Starting from the left normal passes
        // through the backward direction; starting from the right normal, as at the end, passes
        // through the forward one.
        Fan(_geometry, sp.front(), LeftNormal(dStart), kPi);
        Vec2 dEnd = (sp.back().p - sp[sp.size() - 2].p).Normalized();
        Fan(_geometry, sp.back(), -LeftNormal(dEnd), kPi);
    }
    // The box is taken from the triangles, not the points, so that it includes the line's width,
    // joins and caps.
    std::vector<Vec2> corners;
    corners.reserve(_geometry.size());
    for (auto& v : _geometry) corners.push_back(v.position);
    _bounds = BoundsOfPoints(corners.data(), static_cast<int>(corners.size()));
}

// The cast lets a const query refresh the cached geometry first, so calling this can trigger a
// rebuild.
Bounds LineRenderer::bounds() const {
    auto* self = const_cast<LineRenderer*>(this);
    self->WorldGeometry();
    return _bounds;
}

void LineRenderer::Draw(const RenderView& view) {
    if (!view.renderer) return;
    // Must come before the visibility test, since a rebuild also updates _bounds.
    const auto& geometry = WorldGeometry();
    if (geometry.empty() || !_bounds.Intersects(view.visibleBounds())) return;
    bool isSameView = _pixelView.cameraPosition == view.cameraPosition &&
                      _pixelView.pixelsPerUnit == view.pixelsPerUnit &&
                      _pixelView.width == view.width && _pixelView.height == view.height;
    if (_isPixelDirty.value || !isSameView) {
        _pixelVertices.resize(geometry.size());
        for (std::size_t i = 0; i < geometry.size(); ++i) {
            Vec2 p = view.ToPixel(geometry[i].position);
            _pixelVertices[i] = SDL_Vertex{{p.x, p.y}, ToSDLColor(geometry[i].color), {0, 0}};
        }
        _pixelView = view;
        _isPixelDirty = false;
    }
    // Without an index list SDL takes the vertices three at a time, the order in which Rebuild()
    // wrote them.
    SDL_RenderGeometry(view.renderer, nullptr, _pixelVertices.data(),
                       static_cast<int>(_pixelVertices.size()), nullptr, 0);
}

}  // namespace hl
