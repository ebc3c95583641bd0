#pragma once
// Placement of a GameObject: local position, rotation about z (degrees) and scale, relative to
// the parent; ordered children. World values are derived on demand.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hl {

class GameObject;

// 2D affine map (rotation, scale, translation) with z carried separately.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
    float tx = 0, ty = 0;
    float tz = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    static Affine2D TRS(Vec3 t, float rotDeg, Vec3 s);
};

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}

    GameObject* gameObject() const { return _gameObject; }
    const LifePtr& Life() const;

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return _localRotation; }  // degrees about z
    void SetLocalRotation(float deg);
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;  // world z rotation in degrees
    void SetRotation(float deg);
    Vec3 lossyScale() const;
    void Rotate(float deltaDeg) { SetLocalRotation(_localRotation + deltaDeg); }

    Vec2 up() const;     // the local y axis in world space, unit length
    Vec2 right() const;  // the local x axis in world space

    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    Transform* parent() const { return _parent; }
    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    Transform* Find(const std::string& childName) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;

    // Changes whenever this transform or one of its ancestors moves; bodies and renderers compare
    // it with the value they last saw.
    std::uint64_t version() const { return _version; }

private:
    friend class GameObject;
    friend class World;
    void MarkChanged();
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    std::uint64_t _version = 1;
};

}  // namespace hl
