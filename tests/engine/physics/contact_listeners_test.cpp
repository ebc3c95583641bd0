// Who hears contacts: components added or moved while touching, and objects whose activity
// changes through their parents (the cached active-in-hierarchy state must follow).
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/World.h"

namespace hl::test {
namespace {

struct Holders {
    GameObject* grand = nullptr;
    GameObject* parent = nullptr;  // child of grand
    GameObject* spare = nullptr;   // inactive, at the root
};

}  // namespace

TEST_F(PhysicsTest, ContactsFollowActivityChangesUpTheHierarchy) {
    struct Case {
        const char* name;
        bool startUnderParent;
        std::function<void(Transform* box, Holders&)> off;
        std::function<void(Transform* box, Holders&)> on;
    };
    const Case cases[] = {
        {"re-parented under an inactive parent, which is then activated", false,
         [](Transform* box, Holders& h) { box->SetParent(h.spare->transform(), true); },
         [](Transform*, Holders& h) { h.spare->SetActive(true); }},
        {"grandparent deactivated and activated again", true,
         [](Transform*, Holders& h) { h.grand->SetActive(false); },
         [](Transform*, Holders& h) { h.grand->SetActive(true); }},
        {"parent deactivated, then moved out to the root", true,
         [](Transform*, Holders& h) { h.parent->SetActive(false); },
         [](Transform* box, Holders&) { box->SetParent(nullptr, true); }},
        {"moved under an active parent of an inactive one, then the top activated", false,
         [](Transform* box, Holders& h) {
             h.grand->SetActive(false);
             box->SetParent(h.parent->transform(), true);
         },
         [](Transform*, Holders& h) { h.grand->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngineState();
        PhysicsWorld::Reset();
        GameObject* ground = Ground();
        auto* groundLog = ground->AddComponent<ContactRecorder>();
        Holders h;
        h.grand = GameObject::Create("Grand");
        h.parent = GameObject::Create("Parent");
        h.parent->transform()->SetParent(h.grand->transform(), false);
        h.spare = GameObject::Create("Spare");
        h.spare->SetActive(false);
        Rigidbody2D* box = BoxBody("Box", {0, 0.5f}, RigidbodyType2D::Dynamic);
        if (c.startUnderParent) box->transform()->SetParent(h.parent->transform(), true);
        auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
        Steps(2);
        ASSERT_EQ(boxLog->collisionEnter, 1);
        ASSERT_TRUE(box->gameObject()->activeInHierarchy());

        c.off(box->transform(), h);
        EXPECT_FALSE(box->gameObject()->activeInHierarchy());
        int staysBefore = boxLog->collisionStay;
        Steps(3);
        EXPECT_EQ(groundLog->collisionExit, 1);
        EXPECT_EQ(boxLog->collisionStay, staysBefore);  // an inactive box hears nothing

        c.on(box->transform(), h);
        EXPECT_TRUE(box->gameObject()->activeInHierarchy());
        Steps(3);
        EXPECT_EQ(boxLog->collisionEnter, 2);
        EXPECT_EQ(groundLog->collisionEnter, 2);
        EXPECT_GT(boxLog->collisionStay, staysBefore);
    }
}

namespace {

// Adds a recorder to its own object from inside a contact report (once).
class RecorderAdder : public Behaviour {
public:
    ContactRecorder* added = nullptr;
    void OnCollisionStay2D(const Collision2D&) override {
        if (!added) added = gameObject()->AddComponent<ContactRecorder>();
    }
};

// Hears contacts through an override it keeps private.
class PrivateListener : public Behaviour {
public:
    int enters = 0;

private:
    void OnCollisionEnter2D(const Collision2D&) override { enters++; }
};

// Overrides no contact hook.
class Deaf : public Behaviour {};

}  // namespace

TEST_F(PhysicsTest, ComponentsAddedOrRemovedWhileTouchingHearExactlyWhileAttached) {
    Ground();
    Rigidbody2D* box = BoxBody("Box", {0, 0.5f}, RigidbodyType2D::Dynamic);
    GameObject* g = box->gameObject();
    for (int i = 0; i < 50; ++i) g->AddComponent<Deaf>();  // never asked, never in the way
    auto* privateEars = g->AddComponent<PrivateListener>();
    auto* adder = g->AddComponent<RecorderAdder>();
    Steps(2);
    EXPECT_EQ(privateEars->enters, 1);
    // Added by a callback: it hears the report being delivered, and every later one.
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->collisionStay, 1);
    Steps(2);
    EXPECT_EQ(adder->added->collisionStay, 3);

    // Added between steps while touching: stays from the next step, no enter of its own.
    auto* late = g->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(late->collisionStay, 2);
    EXPECT_EQ(late->collisionEnter, 0);

    // Destroyed: silent once it is gone, the others go on.
    Destroy(late);
    World::Get().FlushDestroyed();
    Steps(2);
    EXPECT_EQ(adder->added->collisionStay, 7);
    EXPECT_EQ(g->GetComponents<ContactRecorder>().size(), 1u);
}

}  // namespace hl::test
