#pragma once
// What a solid contact reports to the components on both sides (after the physics step).
#include <vector>

#include "engine/core/Math.h"

namespace hl {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;         // world position of the contact
    Vec2 normal;        // unit normal pointing from the other collider towards the own collider
    float separation = 0;  // negative when the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;          // the other collider
    Collider2D* otherCollider = nullptr;     // the own collider (the one this report is about)
    Rigidbody2D* rigidbody = nullptr;        // the other collider's body, or null when static
    Rigidbody2D* otherRigidbody = nullptr;   // the own collider's body, or null
    GameObject* gameObject = nullptr;        // the other body's object (the other collider's when it has no body)
    std::vector<ContactPoint2D> contacts;    // empty for contacts that ended
    Vec2 relativeVelocity;                   // velocity of the other body minus the own body's

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts[index]; }
};

}  // namespace hl
