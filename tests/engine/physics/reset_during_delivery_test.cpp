// A contact callback that resets the physics world ends the delivery under way: the reports
// still waiting belong to the world that is gone, and nobody hears them.
#include "PhysicsFixture.h"
#include "engine/core/World.h"

namespace hl::test {

namespace {

// Hears every report on its object, and resets the world on the first one it is told to.
class ResetsOnFirstReport : public Behaviour {
public:
    int* heard = nullptr;  // shared by every object in the case
    bool onExit = false;
    void OnCollisionEnter2D(const Collision2D& c) override { Hear(!onExit, c); }
    void OnCollisionStay2D(const Collision2D& c) override { Hear(false, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Hear(onExit, c); }

private:
    void Hear(bool resets, const Collision2D& c) {
        for (const ContactPoint2D& p : c.contacts) normalSum += p.normal.y;  // reads the report
        if (++*heard == 1 && resets) PhysicsWorld::Reset();
    }
    float normalSum = 0;
};

// How the reports reach the listeners.
enum class Delivery { EntersOfAStep, ExitsReportedBeforeAStep, ExitsOfFreedObjects };

}  // namespace

TEST_F(PhysicsTest, ResettingTheWorldFromACallbackEndsTheDelivery) {
    struct Case {
        const char* name;
        Delivery delivery;
    };
    const Case cases[] = {
        {"enters of one step", Delivery::EntersOfAStep},
        {"exits of disabled colliders, delivered by the next step", Delivery::ExitsReportedBeforeAStep},
        {"exits of destroyed objects, delivered before they are freed", Delivery::ExitsOfFreedObjects},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngineState();
        PhysicsWorld::Reset();
        int heard = 0;
        bool onExit = c.delivery != Delivery::EntersOfAStep;
        auto listen = [&](GameObject* g) {
            auto* l = g->AddComponent<ResetsOnFirstReport>();
            l->heard = &heard;
            l->onExit = onExit;
        };
        GameObject* ground = Ground();
        std::vector<Rigidbody2D*> boxes;
        for (float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f})
            boxes.push_back(BoxBody("Box", {x, 0.49f}, RigidbodyType2D::Dynamic));
        if (onExit) {
            auto* log = ground->AddComponent<ContactRecorder>();
            Steps(2);  // resting: every box touches the ground
            ASSERT_EQ(log->collisionEnter, 5);
        }
        // Only the ground listens for exits (the boxes going away hear none); for enters, all.
        listen(ground);
        if (!onExit)
            for (Rigidbody2D* b : boxes) listen(b->gameObject());

        switch (c.delivery) {
            case Delivery::EntersOfAStep: Steps(1); break;
            case Delivery::ExitsReportedBeforeAStep:
                for (Rigidbody2D* b : boxes)
                    b->gameObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
                Steps(1);
                break;
            case Delivery::ExitsOfFreedObjects:
                for (Rigidbody2D* b : boxes) Destroy(b->gameObject());
                World::Get().FlushDestroyed();
                break;
        }
        EXPECT_EQ(heard, 1);
        // The fresh world goes on working: a new box lands on a new ground and is heard.
        heard = 0;
        GameObject* floor = Ground({0, -10.5f});
        listen(floor);
        BoxBody("Late", {0, -9.51f}, RigidbodyType2D::Dynamic);
        Steps(2);
        EXPECT_GT(heard, 0);
    }
}

}  // namespace hl::test
