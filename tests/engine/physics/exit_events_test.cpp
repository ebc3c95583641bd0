// Exits always reach the side that lives on, whatever ends the touch of the other side.
#include "PhysicsFixture.h"
#include "engine/core/World.h"

namespace hl::test {

namespace {

// How the other side of a touching pair goes away.
enum class Ending { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider, DestroyBody };

// One row of the table: how the box goes away, and whether the ground is a trigger, which decides
// if the exit arrives through the collision or the trigger callback.
struct ExitCase {
    const char* name;
    Ending ending;
    bool trigger;
};

// Takes the object from the body first, since the body itself may be what is destroyed. The flush
// makes a Destroy take effect here, so the next step already runs without the destroyed part.
void End(Ending ending, Rigidbody2D* box) {
    GameObject* g = box->gameObject();
    switch (ending) {
        case Ending::DisableCollider: g->GetComponent<BoxCollider2D>()->SetEnabled(false); break;
        case Ending::DeactivateObject: g->SetActive(false); break;
        case Ending::DestroyObject: Destroy(g); break;
        case Ending::DestroyCollider: Destroy(g->GetComponent<BoxCollider2D>()); break;
        case Ending::DestroyBody: Destroy(box); break;
    }
    // Destruction happens at the end of the frame.
    World::Get().FlushDestroyed();
}

// Tells whether an exit named a collider that could still be read.
class ExitWitness : public Behaviour {
public:
    int exits = 0;
    // Read through the reported collider inside the callback itself, so an exit must come while
    // that collider and its object can still be reached.
    std::string otherName;
    void OnCollisionExit2D(const Collision2D& c) override {
        exits++;
        otherName = c.collider->gameObject()->name();
    }
    void OnTriggerExit2D(Collider2D* other) override {
        exits++;
        otherName = other->gameObject()->name();
    }
};

}  // namespace

TEST_F(PhysicsTest, TheSurvivingSideHearsTheExitWhateverEndsTheOther) {
    const ExitCase cases[] = {
        {"disabled collider", Ending::DisableCollider, false},
        {"deactivated object", Ending::DeactivateObject, false},
        {"destroyed object", Ending::DestroyObject, false},
        {"destroyed collider", Ending::DestroyCollider, false},
        {"destroyed body", Ending::DestroyBody, false},
        {"disabled collider in a trigger", Ending::DisableCollider, true},
        {"deactivated object in a trigger", Ending::DeactivateObject, true},
        {"destroyed object in a trigger", Ending::DestroyObject, true},
        {"destroyed collider in a trigger", Ending::DestroyCollider, true},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh engine and physics world, so contacts and counts from the
        // case before cannot leak in.
        ResetEngineState();
        PhysicsWorld::Reset();
        GameObject* ground = Ground();
        ground->GetComponent<BoxCollider2D>()->SetIsTrigger(c.trigger);
        auto* groundLog = ground->AddComponent<ContactRecorder>();
        auto* witness = ground->AddComponent<ExitWitness>();
        // A solid ground holds the falling box up, but a trigger does not. There the box starts
        // inside the ground without gravity, otherwise it could fall through and cause an exit
        // before End is called.
        Rigidbody2D* box = BoxBody("Box", {0, c.trigger ? 0.0f : 0.5f}, RigidbodyType2D::Dynamic);
        box->SetGravityScale(c.trigger ? 0.0f : 1.0f);
        auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
        Steps(3);
        // The sum serves both kinds of case. Without exactly one enter, the exit counts below
        // would prove nothing.
        ASSERT_EQ(groundLog->collisionEnter + groundLog->triggerEnter, 1);
        int boxHeard = boxLog->collisionExit + boxLog->triggerExit;

        End(c.ending, box);
        Steps(2);
        EXPECT_EQ(groundLog->collisionExit + groundLog->triggerExit, 1);
        EXPECT_EQ(witness->otherName, "Box");
        // The side that went away hears nothing more.
        if (c.ending == Ending::DisableCollider || c.ending == Ending::DeactivateObject) {
            // Checked only for endings that destroy nothing, because the recorder goes away with a
            // destroyed object and its pointer must not be read then.
            EXPECT_EQ(boxLog->collisionExit + boxLog->triggerExit, boxHeard);
        }
        Steps(5);
        // The extra steps would reveal an exit reported a second time, later on.
        EXPECT_EQ(witness->exits, 1);
    }
}

// A kinematic bee resting against the kinematic line: pairs found by our own contact pass.
TEST_F(PhysicsTest, KinematicPairsAlsoGiveTheExitToTheSurvivor) {
    const Ending endings[] = {Ending::DisableCollider, Ending::DeactivateObject,
                              Ending::DestroyObject};
    for (Ending ending : endings) {
        SCOPED_TRACE(static_cast<int>(ending));
        ResetEngineState();
        PhysicsWorld::Reset();
        Rigidbody2D* line = BoxBody("Line", {0, 0}, RigidbodyType2D::Kinematic, {4, 0.2f});
        auto* lineLog = line->gameObject()->AddComponent<ContactRecorder>();
        // The half heights, 0.1 and 0.2, add up to 0.3, more than the 0.25 between the centres, so
        // the boxes overlap by 0.05 without having to move.
        Rigidbody2D* bee = BoxBody("Bee", {0, 0.25f}, RigidbodyType2D::Kinematic, {0.4f, 0.4f});
        Steps(2);
        ASSERT_EQ(lineLog->collisionEnter, 1);
        End(ending, bee);
        Steps(2);
        EXPECT_EQ(lineLog->collisionExit, 1);
    }
}

}  // namespace hl::test
