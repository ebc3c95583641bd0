#pragma once
// A two-sided polyline through `points` (local, plus `offset`), thickened by `edgeRadius`.
//
// The point list is replaced as a whole. A replacement that keeps the previous list as its prefix
// only adds the new segments, so growing a line point by point stays linear. Fewer than two
// points give no shape.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace hl {

class EdgeCollider2D : public Collider2D {
public:
    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

    const std::vector<Vec2>& points() const { return _points; }
    // A list that extends the current one only copies its new points.
    void SetPoints(const std::vector<Vec2>& points);
    void SetPoints(std::vector<Vec2>&& points);
    int pointCount() const { return static_cast<int>(_points.size()); }
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(FixtureBuilder& builder) override;

private:
    enum class PointChange { Same, Extends, Other };
    PointChange CompareWith(const std::vector<Vec2>& points) const;
    // Updates the shapes (and the NaN flag) after _points changed from a list of oldCount points.
    void ApplyPoints(std::size_t oldCount, PointChange change);
    void AddSegments(FixtureBuilder& builder, std::size_t firstPoint);

    std::vector<Vec2> _points{{-0.5f, 0}, {0.5f, 0}};
    bool _isAnyPointNaN = false;  // a NaN never equals itself, so such a list never matches
    float _edgeRadius = 0;
};

}  // namespace hl
