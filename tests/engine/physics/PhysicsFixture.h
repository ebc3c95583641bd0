/*
 * Resets the engine and the physics world around each test and supplies builders for bodies and
 * colliders, plus a behaviour that tallies contact reports. A test builds its scene, advances it
 * with Steps and then reads the recorder's counts or the state of the bodies. Steps drives the
 * world directly instead of through the frame loop, so a test fixes the exact number of physics
 * steps.
 */
#pragma once
// Shared set-up of the physics tests: a clean engine and world, and small builders.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace hl::test {

// Counts every contact report its object receives.
class ContactRecorder : public Behaviour {
public:
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    // Copies in order of arrival, because the callback only gets a reference and tests read the
    // details after the step.
    std::vector<Collision2D> enters;
    std::vector<Collider2D*> triggerOthers;
    void OnCollisionEnter2D(const Collision2D& c) override {
        collisionEnter++;
        enters.push_back(c);
    }
    void OnCollisionStay2D(const Collision2D&) override { collisionStay++; }
    void OnCollisionExit2D(const Collision2D&) override { collisionExit++; }
    void OnTriggerEnter2D(Collider2D* other) override {
        triggerEnter++;
        triggerOthers.push_back(other);
    }
    void OnTriggerStay2D(Collider2D*) override { triggerStay++; }
    void OnTriggerExit2D(Collider2D*) override { triggerExit++; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        PhysicsWorld::Reset();
    }
    void TearDown() override {
        ResetEngineState();
        PhysicsWorld::Reset();
    }

    // Each step is 0.02 s, so 50 steps simulate one second.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) PhysicsWorld::Get().Step(0.02f);
    }

    // The pose is set before the caller adds components; rotation is in degrees.
    static GameObject* Object(const char* name, Vec2 position, float rotation = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(Vec3(position.x, position.y, 0));
        g->transform()->SetRotation(rotation);
        return g;
    }
    // A static box (no body).
    static GameObject* Ground(Vec2 position = {0, -0.5f}, Vec2 size = {20, 1}) {
        // With the default arguments the top face lies at y = 0, so a box 1 unit high centred at y
        // = 0.5 just touches it.
        GameObject* g = Object("Ground", position);
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
    static Rigidbody2D* BoxBody(const char* name, Vec2 position, RigidbodyType2D type,
                                Vec2 size = {1, 1}) {
        // The body gets its type before the collider is added, so the box joins a body that is
        // already set up.
        GameObject* g = Object(name, position);
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return rb;
    }
};

}  // namespace hl::test
