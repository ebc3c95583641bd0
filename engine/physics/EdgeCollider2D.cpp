#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/physics/FixtureBuilder.h"

namespace hl {

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    ReflectCommon(t);
    t.Custom("points", [](EdgeCollider2D& c, const Json& j, LoadContext& ctx) {
        std::vector<Vec2> v;
        if (!FieldCodec<std::vector<Vec2>>::Read(j, v, ctx)) return false;
        c.SetPoints(std::move(v));
        return true;
    });
    t.Custom("edgeRadius", [](EdgeCollider2D& c, const Json& j, LoadContext& ctx) {
        float v = 0;
        if (!FieldCodec<float>::Read(j, v, ctx)) return false;
        c.SetEdgeRadius(v);
        return true;
    });
}
HL_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    std::size_t old = _points.size();
    bool extends = points.size() > old &&
                   std::equal(_points.begin(), _points.end(), points.begin(),
                              [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; });
    if (!extends && points.size() == old &&
        std::equal(_points.begin(), _points.end(), points.begin(),
                   [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }))
        return;  // nothing changed
    _points = std::move(points);
    // Shapes built and current: only the new segments are added.
    if (extends && IsAttached() && HasShapes() == (old >= 2) && !IsShapeDirty()) {
        FixtureBuilder builder = MakeBuilder();
        AddSegments(builder, old == 0 ? 0 : old - 1);
        return;
    }
    Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (radius == _edgeRadius) return;
    _edgeRadius = radius;
    Rebuild();
}

void EdgeCollider2D::BuildShapes(FixtureBuilder& builder) { AddSegments(builder, 0); }

void EdgeCollider2D::AddSegments(FixtureBuilder& builder, std::size_t firstPoint) {
    Vec2 o = offset();
    for (std::size_t i = firstPoint; i + 1 < _points.size(); ++i)
        builder.AddEdge(_points[i] + o, _points[i + 1] + o, _edgeRadius);
}

}  // namespace hl
