// Object model: lifecycle order, activation, destruction, cloning, singletons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

using namespace hl;

namespace {
// Checks object lifecycle, hierarchy, cloning and destruction, largely by comparing the log that
// recording components write with the exact sequence expected. The fixture resets the engine
// around each test, and its Frame helper drives the deferred work: Start calls, loop hooks and
// queued destructions. Components on active objects wake as soon as they are added, so several
// tests clear the log after setup to leave only the calls under test.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
public:
    // The default shows up in wake-up lines on active objects, because callers assign the label
    // only after AddComponent has already run Awake and OnEnable.
    std::string label = "r";
    int configured = 0;
    Ref<GameObject> partner;
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    // Logging the value shows whether a field set after creation was in place by the time Start
    // ran.
    void Start() override { g_log.push_back(label + ".Start(configured=" + std::to_string(configured) + ")"); }
    void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
    void Update() override { g_log.push_back(label + ".Update"); }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
    // Called for a clone so that a reference to an object inside the template tree becomes one to
    // its copy.
    void RemapReferences(const CloneMap& map) override { map.Remap(partner); }
};

class Counter : public Singleton<Counter> {
public:
    // The first claim wins; a later one makes the component destroy its own object.
    void Awake() override { ClaimInstance(); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        // Cleared after the reset, since resetting can destroy leftover components and thereby log
        // OnDisable and OnDestroy.
        g_log.clear();
    }
    void TearDown() override { ResetEngineState(); }
    // A step of 0.02 s gives one FixedUpdate per frame, which the exact log comparisons rely on.
    static void Frame() { RunEngineFrame(1.0 / 50.0); }  // exactly one fixed step
};
}  // namespace

TEST_F(CoreTest, InstantiateWakesBeforeReturnAndStartsAfterConfiguration) {
    GameObject* tmpl = GameObject::CreateTemplate("Bee");
    tmpl->AddComponent<Recorder>()->label = "bee";
    EXPECT_TRUE(g_log.empty()) << "templates never run";

    GameObject* copy = Instantiate(tmpl);
    EXPECT_EQ(copy->name(), "Bee(Clone)");
    EXPECT_EQ(g_log, (std::vector<std::string>{"bee.Awake", "bee.OnEnable"}));
    // Awake and OnEnable have already run inside Instantiate, but Start waits for the next frame
    // and so sees the 7.
    copy->GetComponent<Recorder>()->configured = 7;  // the caller configures before Start
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"bee.Awake", "bee.OnEnable", "bee.Start(configured=7)",
                                               "bee.FixedUpdate", "bee.Update"}));
}

TEST_F(CoreTest, DeactivationCallsOnDisableDownTheTreeAndReactivationOnEnable) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>()->label = "p";
    child->AddComponent<Recorder>()->label = "c";
    // Drops the wake-up lines, which carry the default label.
    g_log.clear();
    parent->SetActive(false);
    // activeSelf is the object's own flag and stays true; activeInHierarchy also depends on its
    // ancestors. That is why reactivating the parent is enough to enable the child again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    g_log.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* o = GameObject::Create("sleeper");
    o->SetActive(false);
    // With the object inactive, adding the component wakes nothing, so here the label is set
    // before Awake and appears in its line.
    o->AddComponent<Recorder>()->label = "s";
    EXPECT_TRUE(g_log.empty());
    o->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* o = GameObject::Create("victim");
    o->AddComponent<Recorder>()->label = "v";
    // The Ref turns false once the object is destroyed, which a raw pointer could not show.
    Ref<GameObject> ref(o);
    Frame();
    g_log.clear();
    Destroy(o);
    EXPECT_TRUE(ref) << "still readable until the end of the frame";
    EXPECT_TRUE(g_log.empty());
    Frame();
    EXPECT_FALSE(ref);
    // There is no v.Update: an object queued for destruction is passed over by the loops of its
    // last frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"v.OnDisable", "v.OnDestroy"}));
}

TEST_F(CoreTest, CloneCopiesHierarchyPlacementAndRemapsInternalReferences) {
    GameObject* tmpl = GameObject::CreateTemplate("Hive");
    GameObject* mask = GameObject::CreateTemplate("Mask");
    mask->transform()->SetParent(tmpl->transform(), false);
    mask->transform()->SetLocalPosition({0.5f, 0.2f, 0});
    mask->SetTag("Obstacle");
    mask->SetLayer(7);
    // The partner lies inside the tree to be cloned, so the copy must point at its own mask, not
    // the template's.
    tmpl->AddComponent<Recorder>()->partner.Reset(mask);

    GameObject* parent = GameObject::Create("grid");
    parent->transform()->SetPosition({10, 0, 0});
    // With false the template's local position (0, 0, 0) is kept under the grid at x = 10, giving
    // world x = 10.
    GameObject* local = Instantiate(tmpl, parent->transform(), false);
    EXPECT_EQ(local->transform()->position().x, 10.0f);
    ASSERT_EQ(local->transform()->childCount(), 1);
    GameObject* maskCopy = local->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(maskCopy->name(), "Mask") << "only the root gets (Clone)";
    EXPECT_EQ(maskCopy->tag(), "Obstacle");
    EXPECT_EQ(maskCopy->layer(), 7);
    EXPECT_EQ(local->GetComponent<Recorder>()->partner.Get(), maskCopy);

    // With true the world position is kept, so the local x must become 0 - 10 = -10.
    GameObject* world = Instantiate(tmpl, parent->transform(), true);
    EXPECT_EQ(world->transform()->position().x, 0.0f) << "keeps the template's world placement";
    EXPECT_EQ(world->transform()->localPosition().x, -10.0f);
}

TEST_F(CoreTest, SetParentKeepsOrNotTheWorldPlacement) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({2, 0, 0});
    a->transform()->SetLocalRotation(90);
    a->transform()->SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({2, 3, 0});
    b->transform()->SetParent(a->transform(), true);
    Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // The world offset from a is (0, 3). Undoing the 90 degree turn gives (3, 0), and undoing the
    // scale of 2 gives (1.5, 0).
    EXPECT_NEAR(b->transform()->localPosition().x, 1.5f, 1e-5);  // 3 units up = 1.5 local x
    EXPECT_NEAR(b->transform()->rotation(), 0, 1e-5);
    GameObject* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({1, 0, 0});
    // The local position stays (1, 0): scaled to (2, 0), turned to (0, 2), then moved by a's
    // position to (2, 2).
    c->transform()->SetParent(a->transform(), false);
    EXPECT_NEAR(c->transform()->position().x, 2, 1e-5);
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-5);
}

TEST_F(CoreTest, SecondSingletonDestroysItsOwnObject) {
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Counter>();
    GameObject* second = GameObject::Create("second");
    // Taken before the component is added, because its Awake is what gets the object destroyed.
    Ref<GameObject> secondRef(second);
    second->AddComponent<Counter>();
    Frame();
    EXPECT_EQ(Counter::Instance()->gameObject(), first);
    EXPECT_FALSE(secondRef) << "the second copy destroyed its own object";
}

TEST_F(CoreTest, ComponentLookupOnChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* r = mid->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    // GetComponent looks at the object itself only, without searching children.
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects, which the plain search skips.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
}

namespace {
// Frame hooks of their own or not, directly or through a base: the world's loops must call
// exactly the overridden ones, in the order the components were added.
class LateOnly : public Behaviour {
public:
    std::string label;
    void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
};
// Overrides nothing itself, so its hooks must be found through the base class.
class InheritsHooks : public Recorder {};
// Has no hooks at all, so it must leave no trace in the loops.
class Quiet : public Behaviour {};
}  // namespace

TEST_F(CoreTest, FrameLoopsCallTheHooksTypesHaveInTheOrderComponentsWereAdded) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Quiet>();
    b->AddComponent<LateOnly>()->label = "b1";
    a->AddComponent<Recorder>()->label = "a1";
    b->AddComponent<InheritsHooks>()->label = "b2";
    a->AddComponent<LateOnly>()->label = "a2";
    // Gets the Start calls out of the way, so that the next frame logs only the recurring hooks.
    Frame();
    g_log.clear();
    Frame();
    // Each stage runs across all objects before the next begins. Within a stage the order of
    // adding counts, not the object: b1 comes before a2 although a was created first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a1.FixedUpdate", "b2.FixedUpdate", "a1.Update",
                                               "b2.Update", "b1.LateUpdate", "a2.LateUpdate"}));

    // Destroyed: passed by at once, gone at the end of the frame; a component added later runs
    // after the others once started.
    Destroy(b);
    a->AddComponent<InheritsHooks>()->label = "a3";
    g_log.clear();
    Frame();
    // a3 starts and joins the loops in the same frame, after a1. b1 is missing because it logs
    // only LateUpdate, which is skipped once b is queued; b2 still gets its two closing calls at
    // the end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a3.Start(configured=0)", "a1.FixedUpdate",
                                               "a3.FixedUpdate", "a1.Update", "a3.Update",
                                               "a2.LateUpdate", "b2.OnDisable", "b2.OnDestroy"}));
    // One more frame shows that removing b's components left the order of the others intact.
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a1.FixedUpdate", "a3.FixedUpdate", "a1.Update",
                                               "a3.Update", "a2.LateUpdate"}));
}
