// Contacts: begin/stay/exit, triggers, layers, kinematic pairs and what is not delivered.
#include "PhysicsFixture.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace hl::test {

// The step in which a contact begins reports only the enter; each of the 20 steps after it reports
// one stay to both sides.
TEST_F(PhysicsTest, PersistentContactGivesOneBeginAndAStayEveryStep) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    // The bottom of the box is exactly level with the ground's top, so the contact begins in the
    // first step without a fall.
    Rigidbody2D* box = BoxBody("Box", {0, 0.5f}, RigidbodyType2D::Dynamic);
    auto* log = box->gameObject()->AddComponent<ContactRecorder>();
    Steps(1);
    ASSERT_EQ(log->collisionEnter, 1);
    EXPECT_EQ(log->collisionStay, 0);
    Steps(20);
    EXPECT_EQ(log->collisionEnter, 1);
    EXPECT_EQ(log->collisionStay, 20);
    EXPECT_EQ(groundLog->collisionStay, 20);

    const Collision2D& c = log->enters.front();
    // A report is written from its receiver's side: collider, rigidbody and gameObject name the
    // other party, while otherCollider and otherRigidbody name the receiver's own.
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(c.otherCollider, box->GetComponent<BoxCollider2D>());
    // The ground is a collider without a Rigidbody2D, so this is null and listeners must allow for
    // it.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, box);
    EXPECT_EQ(c.gameObject, ground);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_GT(c.GetContact(0).normal.y, 0.9f);  // from the ground towards the box
    // The same contact seen from the ground has its normal reversed, since the normal points
    // towards the receiver.
    EXPECT_LT(groundLog->enters.front().GetContact(0).normal.y, -0.9f);
    EXPECT_EQ(groundLog->enters.front().gameObject, box->gameObject());

    // A teleport sends no report by itself; the exit comes out of the steps that follow.
    box->SetPosition({0, 5});
    Steps(2);
    EXPECT_EQ(log->collisionExit, 1);
    EXPECT_EQ(groundLog->collisionExit, 1);
}

TEST_F(PhysicsTest, TriggerGivesTriggerBeginButNoCollision) {
    GameObject* zone = Ground({0, 0}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Rigidbody2D* box = BoxBody("Box", {0, 2}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    auto* log = box->gameObject()->AddComponent<ContactRecorder>();
    // Two seconds are enough for the box to drop from y = 2 right through the zone, which spans
    // -0.5 to 0.5, so enter, stay and exit all occur.
    Steps(100);
    EXPECT_EQ(log->triggerEnter, 1);
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(log->triggerExit, 1);
    EXPECT_GT(log->triggerStay, 0);
    // A pair with a trigger must report through the trigger hooks alone, on both sides.
    EXPECT_EQ(log->collisionEnter + zoneLog->collisionEnter, 0);
    ASSERT_EQ(log->triggerOthers.size(), 1u);
    EXPECT_EQ(log->triggerOthers[0], zone->GetComponent<BoxCollider2D>());
    EXPECT_LT(box->position().y, -2);  // fell through
}

TEST_F(PhysicsTest, ContactsAlsoReachTheBodyObjectOfAChildCollider) {
    Ground();
    // This box spans 0.5 to 0.7 and stays clear of the ground. The foot's circle is centred at 0.6
    // - 0.3 = 0.3 with radius 0.3, so it alone touches at y = 0.
    Rigidbody2D* rb = BoxBody("Body", {0, 0.6f}, RigidbodyType2D::Dynamic, {0.2f, 0.2f});
    auto* bodyLog = rb->gameObject()->AddComponent<ContactRecorder>();
    GameObject* foot = GameObject::Create("Foot");
    foot->transform()->SetParent(rb->transform(), false);
    foot->transform()->SetLocalPosition({0, -0.3f, 0});
    foot->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* footLog = foot->AddComponent<ContactRecorder>();
    Steps(5);
    EXPECT_EQ(footLog->collisionEnter, 1);
    // The body's object hears the child's contact once, and the report still names the foot's
    // collider as the one that touched.
    EXPECT_EQ(bodyLog->collisionEnter, 1);
    EXPECT_EQ(bodyLog->enters[0].otherCollider, foot->GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsTest, IgnoredLayersNeverTouch) {
    Physics2D::IgnoreLayerCollision(7, 8);
    // Asked with the layers swapped, because the setting belongs to the pair and not to an order;
    // a layer's contacts with itself stay unaffected.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 7));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(7, 7));
    GameObject* ground = Ground();
    ground->SetLayer(7);
    Rigidbody2D* bee = BoxBody("Bee", {0, 1}, RigidbodyType2D::Dynamic);
    bee->gameObject()->SetLayer(8);
    auto* log = bee->gameObject()->AddComponent<ContactRecorder>();
    // Keeps its initial layer for now, so the ground can hold it until the layer changes.
    Rigidbody2D* other = BoxBody("Other", {3, 0.55f}, RigidbodyType2D::Dynamic);
    Steps(5);
    // A layer change takes effect at once: this one now ignores the ground too.
    other->gameObject()->SetLayer(8);
    Steps(60);
    EXPECT_EQ(log->collisionEnter, 0);
    // The ground spans -1 to 0, so a centre below -1 means that the body passed into and beyond
    // it.
    EXPECT_LT(bee->position().y, -1);
    EXPECT_LT(other->position().y, -1);

    Physics2D::IgnoreLayerCollision(7, 8, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(7, 8));
}

// A bee-like kinematic box flown into the kinematic line while it is drawn (circles and an edge
// on one kinematic body), into a static obstacle and into a kinematic pet.
TEST_F(PhysicsTest, KinematicBeeGetsContactsWithKinematicAndStaticColliders) {
    GameObject* line = Object("Line", {0, 0});
    auto* lineBody = line->AddComponent<Rigidbody2D>();
    lineBody->SetIsKinematic(true);
    auto* edge = line->AddComponent<EdgeCollider2D>();
    // The edge starts without points and gets its first one in the loop, so it must accept lists
    // too short to form a segment.
    edge->SetPoints({});
    std::vector<Vec2> points;
    // Draws from x = -2.5 to 2.5 with a point every 0.5 and steps after each addition, so shapes
    // are added and replaced on a body that is already being simulated.
    for (int i = 0; i <= 10; ++i) {
        Vec2 p{-2.5f + i * 0.5f, 0};
        points.push_back(p);
        auto* circle = line->AddComponent<CircleCollider2D>();
        circle->SetOffset(p);
        circle->SetRadius(0.1f);
        edge->SetPoints(points);
        Steps(1);
    }
    // Added after the line is complete, so its counts cover only what happens from here on.
    auto* lineLog = line->AddComponent<ContactRecorder>();
    Rigidbody2D* pet = BoxBody("Pet", {6, 0}, RigidbodyType2D::Kinematic);
    auto* petLog = pet->gameObject()->AddComponent<ContactRecorder>();
    GameObject* rock = Ground({-6, 0}, {1, 1});
    auto* rockLog = rock->AddComponent<ContactRecorder>();

    Rigidbody2D* bee = BoxBody("Bee", {0, 2}, RigidbodyType2D::Kinematic, {0.4f, 0.4f});
    auto* beeLog = bee->gameObject()->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(beeLog->collisionEnter, 0);
    // The bee's half height of 0.2 and the circle's radius of 0.1 meet near y = 0.3, about 17
    // moves down from 2; the limit of 40 ends the loop if no contact comes.
    for (int i = 0; i < 40 && beeLog->collisionEnter == 0; ++i) {
        bee->MovePosition(bee->position() + Vec2{0, -0.1f});
        Steps(1);
    }
    // More than one enter is possible, since the circle at x = 0 and the edge are separate
    // colliders of the line.
    ASSERT_GE(beeLog->collisionEnter, 1);
    EXPECT_EQ(beeLog->enters[0].gameObject, line);
    EXPECT_EQ(beeLog->enters[0].rigidbody, lineBody);
    EXPECT_GE(lineLog->collisionEnter, 1);
    EXPECT_EQ(bee->position().y > 0, true);  // nothing pushed the kinematic bee back, nor the line
    EXPECT_NEAR(lineBody->position().y, 0, 1e-6);
    // The bee hovers from here on without moves, so the stays must come from the overlap and not
    // from motion.
    int before = beeLog->collisionStay;
    Steps(3);
    EXPECT_GT(beeLog->collisionStay, before);

    // Placed directly, the bee spans y 0.3 to 0.7 and overlaps the pet, whose top is at 0.5; a
    // teleport must begin contacts just as a move does.
    bee->SetPosition({6, 0.5f});  // onto the pet
    Steps(1);
    EXPECT_EQ(petLog->collisionEnter, 1);
    bee->SetPosition({-6, 0.6f});  // onto the rock
    Steps(1);
    EXPECT_EQ(rockLog->collisionEnter, 1);
    // By now the bee has left both the line and the pet, hence at least two exits.
    EXPECT_GE(beeLog->collisionExit, 2);
}

// Destroys the other object of the first contact it hears of.
class Destroyer : public Behaviour {
public:
    // Chosen by the test, not taken from the contact that sets off the destruction.
    GameObject* victim = nullptr;
    bool fired = false;
    void OnCollisionEnter2D(const Collision2D&) override {
        // Later contacts must not destroy the victim a second time.
        if (fired) return;
        fired = true;
        Destroy(victim);
    }
};

// Fails the test if a contact involving the victim arrives after it was destroyed.
class LateWatch : public Behaviour {
public:
    Destroyer* destroyer = nullptr;
    GameObject* victim = nullptr;
    // Counted here and asserted by the test, so the callbacks themselves never stop a run.
    int late = 0;
    // Compares pointers only and reads nothing from the victim, which may already be marked for
    // destruction.
    void Check(GameObject* other) {
        if (destroyer->fired && other == victim) late++;
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Check(c.collider->gameObject()); }
    void OnCollisionStay2D(const Collision2D& c) override { Check(c.collider->gameObject()); }
};

// Both boxes touch the ground from the start, so their contacts begin in the same step. When A's
// report destroys B, B's own report can still be waiting, and it then has to be dropped.
TEST_F(PhysicsTest, ContactWithAnObjectDestroyedInAnEarlierCallbackIsNotDelivered) {
    GameObject* ground = Ground();
    Rigidbody2D* a = BoxBody("A", {-2, 0.5f}, RigidbodyType2D::Dynamic);
    Rigidbody2D* b = BoxBody("B", {2, 0.5f}, RigidbodyType2D::Dynamic);
    auto* destroyer = a->gameObject()->AddComponent<Destroyer>();
    destroyer->victim = b->gameObject();
    // The watcher sits on the ground because the ground is the surviving party of B's contact and
    // would be the one to hear a late report.
    auto* watch = ground->AddComponent<LateWatch>();
    watch->destroyer = destroyer;
    watch->victim = b->gameObject();
    auto* victimLog = b->gameObject()->AddComponent<ContactRecorder>();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_TRUE(destroyer->fired);
    EXPECT_EQ(watch->late, 0);
    // The victim heard nothing after its destruction either: at most the begin before it.
    EXPECT_LE(victimLog->collisionEnter, 1);
    Steps(3);
    EXPECT_EQ(victimLog->collisionStay, 0);
    EXPECT_EQ(watch->late, 0);
    // A's contact has to get through, so dropping every report of the step would not pass.
    EXPECT_GE(groundLog->collisionEnter, 1);
}

TEST_F(PhysicsTest, DisabledColliderStopsTouching) {
    Ground();
    Rigidbody2D* box = BoxBody("Box", {0, 0.5f}, RigidbodyType2D::Dynamic);
    auto* log = box->gameObject()->AddComponent<ContactRecorder>();
    Steps(3);
    ASSERT_EQ(log->collisionEnter, 1);
    // Without shapes nothing holds the box, so it falls through the ground it was resting on.
    box->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Steps(30);
    EXPECT_LT(box->position().y, -1);
    box->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // Enabling the collider brings its shape back at once, with the full width of 1, before any
    // step.
    EXPECT_TRUE(box->GetComponent<BoxCollider2D>()->bounds().size.x > 0.9f);
}

}  // namespace hl::test

namespace hl::test {

// A shape that changes while it touches (a bee flipping its box) keeps its pairs: no fresh enter,
// no exit, until it really stops touching.
TEST_F(PhysicsTest, ShapeChangesWhileTouchingGiveNoSpuriousEnterOrExit) {
    struct Case {
        const char* name;
        RigidbodyType2D moverType;
        bool isTrigger;
    };
    const Case cases[] = {
        {"dynamic box on a static ground", RigidbodyType2D::Dynamic, false},
        {"kinematic bee on a kinematic line", RigidbodyType2D::Kinematic, false},
        {"dynamic box in a trigger", RigidbodyType2D::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngineState();
        PhysicsWorld::Reset();
        GameObject* under;
        // Only the kinematic case needs a body underneath; the line takes the same place and size
        // as the default ground, so the heights below suit both.
        if (c.moverType == RigidbodyType2D::Kinematic)
            under = BoxBody("Line", {0, -0.5f}, RigidbodyType2D::Kinematic, {20, 1})->gameObject();
        else
            under = Ground();
        under->GetComponent<BoxCollider2D>()->SetIsTrigger(c.isTrigger);
        auto* underLog = under->AddComponent<ContactRecorder>();
        // At 0.49 the box overlaps the ground by 0.01, so contact does not depend on a fall; in
        // the trigger case it starts level with the zone's centre.
        Rigidbody2D* mover = BoxBody("Mover", {0, c.isTrigger ? -0.5f : 0.49f}, c.moverType);
        // Without gravity, only the offset changes below can start or end a contact.
        mover->SetGravityScale(0);
        auto* log = mover->gameObject()->AddComponent<ContactRecorder>();
        auto* box = mover->GetComponent<BoxCollider2D>();
        Steps(2);
        for (int i = 0; i < 4; ++i) {
            // Alternates between 0.2 and 0, so every pass really changes the shape, while the
            // ground, 20 wide, stays under it.
            box->SetOffset({i % 2 ? 0.0f : 0.2f, 0});
            Steps(2);
            EXPECT_TRUE(box->IsTouching(under->GetComponent<BoxCollider2D>()));
        }
        // Each case uses one kind of report only, so the sum lets the same checks serve collisions
        // and triggers.
        int enters = log->collisionEnter + log->triggerEnter;
        int exits = log->collisionExit + log->triggerExit;
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(underLog->collisionEnter + underLog->triggerEnter, 1);
        EXPECT_EQ(underLog->collisionExit + underLog->triggerExit, 0);
        // Ten steps have run, one of them with the enter, which leaves up to nine stays; a pair
        // rebuilt on each change would lose some.
        EXPECT_GT(log->collisionStay + log->triggerStay, 6) << "the pair went on";

        box->SetOffset({0, 5});  // a real change: away from the ground
        Steps(2);
        EXPECT_EQ(log->collisionExit + log->triggerExit, 1);
        EXPECT_EQ(underLog->collisionExit + underLog->triggerExit, 1);
        box->SetOffset({0, 0});
        Steps(2);
        // Coming back counts as a new contact, which shows that the exit truly closed the old
        // pair.
        EXPECT_EQ(log->collisionEnter + log->triggerEnter, 2);
    }
}

// Turning a touching collider into a trigger ends the collision and begins a trigger contact.
TEST_F(PhysicsTest, ACollisionThatBecomesATriggerEndsAndBeginsAnew) {
    Ground();
    // Starts slightly sunk in, and with gravity off it stays there, so the overlap never ends and
    // the reports can only come from the change of kind.
    Rigidbody2D* box = BoxBody("Box", {0, 0.49f}, RigidbodyType2D::Dynamic);
    box->SetGravityScale(0);
    auto* log = box->gameObject()->AddComponent<ContactRecorder>();
    Steps(2);
    box->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Steps(2);
    EXPECT_EQ(log->collisionEnter, 1);
    // The exit arrives through the collision hook, the one that heard the enter, although the
    // collider is already a trigger by then.
    EXPECT_EQ(log->collisionExit, 1);
    EXPECT_EQ(log->triggerEnter, 1);
    EXPECT_EQ(log->triggerExit, 0);
}

}  // namespace hl::test

namespace hl::test {

namespace {
// Notes, in the order they arrive, the objects this one hears about.
class OrderLog : public Behaviour {
public:
    // Enters and stays share one list, so their order relative to each other can be checked too.
    std::vector<std::string> heard;
    void OnCollisionEnter2D(const Collision2D& c) override { heard.push_back(c.gameObject->name()); }
    void OnCollisionStay2D(const Collision2D& c) override { heard.push_back(c.gameObject->name()); }
};
}  // namespace

// Contact reports follow the order the colliders were made in, never their memory addresses:
// the same scene built twice in one process (with other allocations between) hears the same.
TEST_F(PhysicsTest, ContactsArriveInTheOrderTheCollidersWereMade) {
    std::vector<std::string> made;
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        ResetEngineState();
        PhysicsWorld::Reset();
        std::vector<std::unique_ptr<int[]>> noise;
        // The second run makes 100 blocks instead of 50 and holds them until it ends, so its
        // objects are likely to get other addresses than in the first.
        for (int i = 0; i < 50 * (run + 1); ++i) noise.emplace_back(new int[i % 7 + 20]);
        GameObject* ground = Ground({0, -0.5f}, {40, 1});
        auto* log = ground->AddComponent<OrderLog>();
        made.clear();
        for (int i = 0; i < 12; ++i) {
            // Spread over the heap: destroyed neighbours leave holes the next boxes reuse.
            Rigidbody2D* gap = BoxBody("Gap", {0, 50}, RigidbodyType2D::Static);
            std::string name = "Box" + std::to_string(i);
            // The boxes stand 3 apart from -16.5 to 16.5 on a ground 40 wide, so each touches the
            // ground and none touches another; the gap objects at y = 50 stay out of reach.
            BoxBody(name.c_str(), {-16.5f + 3 * i, 0.5f}, RigidbodyType2D::Dynamic);
            made.push_back(name);
            // Frees every third gap object at once, for i = 0, 3, 6 and 9, while the others keep
            // their memory.
            if (i % 3 == 0) World::Get().DestroyImmediate(gap->gameObject());
        }
        // The first step gives the 12 enters and the second the 12 stays, so the log holds the
        // list of names twice.
        Steps(2);
        runs.push_back(log->heard);
    }
    std::vector<std::string> twice = made;
    twice.insert(twice.end(), made.begin(), made.end());
    EXPECT_EQ(runs[0], twice) << "one enter, then one stay each, in creation order";
    // The first run is checked against the creation order and the second against the first, so a
    // dependence on addresses would show up as a difference.
    EXPECT_EQ(runs[1], runs[0]);
}

}  // namespace hl::test
