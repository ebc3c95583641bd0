/*
 * Computes 2D poses, with a separate additive z, for a tree of transforms. Each node stores its
 * local position, rotation and scale; world values are worked out on request by recursing up the
 * parents, so a deep node costs more to query. Setters of world values convert them to local ones
 * against the parent, and a pose change raises the version of the node and its whole subtree.
 * SetParent combines these steps and calls into GameObject before and after the link changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"

namespace hl {

// The right operand applies first, so parent * local takes a local point to world. Z only adds,
// untouched by scale or rotation.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    Affine2D r;
    // A zero x or y scale makes det 0. The result then sends every point to (-tx, -ty) instead of
    // dividing by zero.
    if (std::fabs(det) < 1e-12f) {
        r.a = r.d = 0;
        r.b = r.c = 0;
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

// Scales, then rotates, then translates; s.z is not used. With 90 degrees and scale (2, 1), local
// (1, 0) lands at about t + (0, 2).
Affine2D Affine2D::TRS(Vec3 t, float rotDeg, Vec3 s) {
    float rad = rotDeg * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    m.tz = t.z;
    return m;
}

const LifePtr& Transform::Life() const { return _gameObject->Life(); }

// World poses of descendants depend on this node, so their versions must rise too.
void Transform::MarkChanged() {
    _version++;
    for (Transform* c : _children) c->MarkChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkChanged();
}
void Transform::SetLocalRotation(float deg) {
    _localRotation = deg;
    MarkChanged();
}
void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkChanged();
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = Affine2D::TRS(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->LocalToWorld() * m : m;
}

Vec3 Transform::position() const {
    if (!_parent) return _localPosition;
    Affine2D pm = _parent->LocalToWorld();
    Vec2 p = pm.Apply(_localPosition.xy());
    return {p.x, p.y, pm.tz + _localPosition.z};
}

void Transform::SetPosition(Vec3 p) {
    if (!_parent) {
        SetLocalPosition(p);
        return;
    }
    Affine2D pm = _parent->LocalToWorld();
    Vec2 local = pm.Inverse().Apply(p.xy());
    SetLocalPosition({local.x, local.y, p.z - pm.tz});
}

// Angles are summed without wrapping: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    return _parent ? _parent->rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float deg) {
    SetLocalRotation(_parent ? deg - _parent->rotation() : deg);
}

Vec3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    Vec3 ps = _parent->lossyScale();
    return {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
}

Vec2 Transform::up() const {
    float r = rotation() * kDegToRad;
    return {-std::sin(r), std::cos(r)};
}
Vec2 Transform::right() const {
    float r = rotation() * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

// Leaves the local pose and version alone; SetParent deals with both afterwards.
void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    _parent = nullptr;
    GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    if (!_gameObject->MayChangeParent(parent)) return;
    // The world pose must be read while the old parent is still linked.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = _gameObject->activeInHierarchy();
    DetachFromParent();
    _gameObject->OnParentChanging();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    GameObject::HierarchyChanged();
    // When false, the local values stay as they are and the object moves with its new parent.
    if (worldPositionStays) {
        if (parent) {
            Affine2D inv = parent->LocalToWorld().Inverse();
            Vec2 lp = inv.Apply(worldPos.xy());
            Vec3 ps = parent->lossyScale();
            _localPosition = {lp.x, lp.y, worldPos.z - parent->position().z};
            _localRotation = worldRot - parent->rotation();
            // World scale 3 under a parent scale of 2 gives local 1.5; a zero parent axis gives 0
            // rather than a division by zero.
            _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    MarkChanged();
    _gameObject->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Searches direct children only; the first match in sibling order wins.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : _children)
        if (c->_gameObject->name() == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// The walk starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

}  // namespace hl
