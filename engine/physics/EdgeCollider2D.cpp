/*
 * Keeps a polyline of points and turns each pair of neighbours into one edge shape of the
 * collider. New points are first compared with the stored ones: an equal list does nothing, a list
 * that only grows at the end may add just the new segments, and anything else rebuilds all shapes.
 * Loading goes through the same setters, so it follows the same paths.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/FixtureBuilder.h"

namespace hl {

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    ReflectCommon(t.Base<Collider2D>());
    // A failed read returns before the setter, so the collider keeps its current points.
    t.Custom("points", [](EdgeCollider2D& c, const Json& j, LoadContext& ctx) {
        std::vector<Vec2> v;
        if (!FieldCodec<std::vector<Vec2>>::Read(j, v, ctx)) return false;
        c.SetPoints(std::move(v));
        return true;
    });
    t.Custom("edgeRadius", [](EdgeCollider2D& c, const Json& j, LoadContext& ctx) {
        float v = 0;
        if (!ReadNonNegative(j, v, ctx)) return false;
        c.SetEdgeRadius(v);
        return true;
    });
}
HL_REGISTER_COMPONENT(EdgeCollider2D);

namespace {

bool HasNaN(std::vector<Vec2>::const_iterator first, std::vector<Vec2>::const_iterator last) {
    return std::any_of(first, last, [](Vec2 p) { return std::isnan(p.x) || std::isnan(p.y); });
}

}  // namespace

// A NaN point never equals itself, so a list holding one is reported as Other even when its bytes
// match, and setting it again rebuilds.
EdgeCollider2D::PointChange EdgeCollider2D::CompareWith(const std::vector<Vec2>& points) const {
    std::size_t old = _points.size();
    if (points.size() < old) return PointChange::Other;
    // Same bytes and no NaN means equal values; the value comparison (which treats -0 and 0 as
    // equal) is only needed when the bytes differ. The byte comparison is much faster, which
    // matters for a line extended point by point.
    bool isPrefix = (old == 0 || std::memcmp(_points.data(), points.data(), old * sizeof(Vec2)) == 0)
                        ? !_isAnyPointNaN
                        : std::equal(_points.begin(), _points.end(), points.begin(),
                                     [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; });
    if (!isPrefix) return PointChange::Other;
    return points.size() == old ? PointChange::Same : PointChange::Extends;
}

void EdgeCollider2D::SetPoints(const std::vector<Vec2>& points) {
    PointChange change = CompareWith(points);
    if (change == PointChange::Same) return;
    std::size_t old = _points.size();
    if (change == PointChange::Extends)
        _points.insert(_points.end(), points.begin() + static_cast<std::ptrdiff_t>(old),
                       points.end());
    else
        _points = points;
    ApplyPoints(old, change);
}

// Takes over the caller's buffer even when the list only extends the old one; the old size must be
// read before the move.
void EdgeCollider2D::SetPoints(std::vector<Vec2>&& points) {
    PointChange change = CompareWith(points);
    if (change == PointChange::Same) return;
    std::size_t old = _points.size();
    _points = std::move(points);
    ApplyPoints(old, change);
}

void EdgeCollider2D::ApplyPoints(std::size_t old, PointChange change) {
    std::size_t firstNew = change == PointChange::Extends ? old : 0;
    _isAnyPointNaN = (firstNew > 0 && _isAnyPointNaN) ||
                     HasNaN(_points.begin() + static_cast<std::ptrdiff_t>(firstNew), _points.end());
    // Shapes built and current: only the new segments are added.
    if (change == PointChange::Extends && IsAttached() && HasShapes() == (old >= 2) &&
        !IsShapeDirty()) {
        FixtureBuilder builder = MakeBuilder();
        // Starts at the last old point to join the old line to the new: going from 3 points to 5
        // starts at index 2 and adds segments 2-3 and 3-4.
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
    // Writing i + 1 < size rather than i < size - 1 avoids unsigned wrap on an empty list; zero or
    // one point adds nothing.
    for (std::size_t i = firstPoint; i + 1 < _points.size(); ++i)
        builder.AddEdge(_points[i] + o, _points[i + 1] + o, _edgeRadius);
}

}  // namespace hl
