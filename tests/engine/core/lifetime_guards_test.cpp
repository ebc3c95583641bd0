// Lifetime guards: callbacks that change a tree while it is destroyed or (de)activated, and
// objects created while a scene unloads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

using namespace hl;

namespace {

// Runs a callback from one lifecycle hook.
class Hooked : public Behaviour {
public:
    std::function<void(Hooked&)> onEnable, onDisable, onDestroy;
    void OnEnable() override {
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class Woken : public Behaviour {
public:
    static inline int awakes = 0;
    void Awake() override { awakes++; }
};

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        Woken::awakes = 0;
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        ResetEngineState();
        Log::SetSink(nullptr);
    }
    static void Frame() { RunEngineFrame(1.0 / 60); }
    // A fresh engine for the next case of a table.
    void Restart() {
        ResetEngineState();
        errors.clear();
        Woken::awakes = 0;
    }
    static GameObject* ChildOf(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform());
        return child;
    }
    static bool IsRoot(GameObject* g) {
        for (GameObject* r : SceneManager::GetActiveScene()->rootObjects())
            if (r == g) return true;
        return false;
    }
    std::vector<std::string> errors;
};

struct TreeChange {
    const char* name;
    bool inOnDestroy;  // else in OnDisable
    bool byDeactivation;  // the tree is deactivated, not destroyed
    bool isRefused;       // else harmless (the child is going anyway)
    std::function<void(Hooked&, GameObject* child, GameObject* outsider)> change;
};

}  // namespace

// A parent with one child and an outsider root; the parent's callback changes the tree.
TEST_F(LifetimeTest, TreeChangesDuringDestructionAreRefusedAndDeactivationStaysConsistent) {
    auto moveChildOut = [](Hooked&, GameObject* child, GameObject*) {
        child->transform()->SetParent(nullptr);
    };
    auto moveChildToOutsider = [](Hooked&, GameObject* child, GameObject* outsider) {
        child->transform()->SetParent(outsider->transform());
    };
    auto adoptOutsider = [](Hooked& h, GameObject*, GameObject* outsider) {
        outsider->transform()->SetParent(h.transform());
    };
    auto addComponents = [](Hooked& h, GameObject* child, GameObject*) {
        for (int i = 0; i < 20; ++i) h.gameObject()->AddComponent<Woken>();
        for (int i = 0; i < 20; ++i) child->AddComponent<Woken>();
    };
    auto destroyChildAtOnce = [](Hooked&, GameObject* child, GameObject*) {
        World::Get().DestroyImmediate(child);
    };
    const TreeChange cases[] = {
        {"child moved out in OnDisable", false, false, true, moveChildOut},
        {"child moved out in OnDestroy", true, false, true, moveChildOut},
        {"child moved to an outsider", true, false, true, moveChildToOutsider},
        {"outsider adopted by the dying parent", true, false, true, adoptOutsider},
        {"components added in OnDisable", false, false, true, addComponents},
        {"components added in OnDestroy", true, false, true, addComponents},
        {"child destroyed at once in OnDestroy", true, false, false, destroyChildAtOnce},
        {"child moved out while deactivating", false, true, false, moveChildOut},
        {"child moved to an outsider while deactivating", false, true, false, moveChildToOutsider},
    };
    for (const TreeChange& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = ChildOf(parent, "Child");
        auto* childHook = child->AddComponent<Hooked>();
        GameObject* outsider = GameObject::Create("Outsider");
        auto* hook = parent->AddComponent<Hooked>();
        auto run = [&c, child, outsider](Hooked& h) { c.change(h, child, outsider); };
        (c.inOnDestroy ? hook->onDestroy : hook->onDisable) = run;
        Ref<GameObject> childRef(child), outsiderRef(outsider);
        std::size_t before = World::Get().ObjectCount();

        if (c.byDeactivation) {
            bool childDisabled = false;
            childHook->onDisable = [&childDisabled](Hooked&) { childDisabled = true; };
            parent->SetActive(false);
            Frame();
            // The move is allowed; the walk skips the child, which stays active and enabled.
            EXPECT_NE(child->transform()->parent(), parent->transform());
            EXPECT_FALSE(childDisabled);
            EXPECT_TRUE(child->activeInHierarchy());
            EXPECT_TRUE(errors.empty());
            childHook->onDisable = nullptr;  // it holds a local of this block; the reset disables the child
            continue;
        }
        Destroy(parent);
        Frame();
        Frame();
        EXPECT_FALSE(childRef) << "the child went with its parent";
        ASSERT_TRUE(outsiderRef) << "the outsider lives on";
        EXPECT_TRUE(IsRoot(outsider));
        EXPECT_EQ(outsider->transform()->parent(), nullptr);
        EXPECT_EQ(World::Get().ObjectCount(), before - 2);
        EXPECT_EQ(Woken::awakes, 0) << "components added to a dying object never run";
        EXPECT_EQ(errors.empty(), !c.isRefused) << "a refusal is logged";
        for (GameObject* r : SceneManager::GetActiveScene()->rootObjects())
            EXPECT_NE(r->name(), "Child");
    }
}

namespace {
class CreatesOnDestroy : public Behaviour {
public:
    void OnDestroy() override { GameObject::Create("Orphan"); }
};
}  // namespace

TEST_F(LifetimeTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
    SceneManager::RegisterScene(0, "First", [](Scene&) {
        GameObject::Create("Maker")->AddComponent<CreatesOnDestroy>();
    });
    SceneManager::RegisterScene(1, "Second", [](Scene&) { GameObject::Create("Plain"); });
    SceneManager::LoadScene(0);
    Frame();
    SceneManager::LoadScene(1);
    Frame();
    EXPECT_EQ(World::Get().FindByName("Orphan"), nullptr);
    EXPECT_NE(World::Get().FindByName("Plain"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootObjects().size(), 1u);
    // Loading again and resetting walk the roots of every scene.
    SceneManager::LoadScene(0);
    Frame();
    SceneManager::LoadScene(1);
    Frame();
    ResetEngineState();
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

namespace {
class Ticking : public Behaviour {
public:
    int updates = 0;
    void Update() override { updates++; }
};

struct MoveBeforeFlush {
    const char* name;
    bool isChildDestroyedToo;  // Destroy(child) as well as Destroy(parent)
    bool isMovedToOutsider;    // else it becomes a root
    bool survives;
};
}  // namespace

// Destroy waits for the end of the frame; a child taken out of the tree before then is no longer
// part of what was destroyed and lives on as if nothing had happened to it.
TEST_F(LifetimeTest, AChildMovedOutOfATreeBeforeItIsDestroyedLivesOn) {
    const MoveBeforeFlush cases[] = {
        {"moved to the root", false, false, true},
        {"moved to an outsider", false, true, true},
        {"destroyed itself, then moved out", true, false, false},
    };
    for (const MoveBeforeFlush& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = ChildOf(parent, "Child");
        GameObject* grandchild = ChildOf(child, "Grandchild");
        auto* ticking = grandchild->AddComponent<Ticking>();
        GameObject* outsider = GameObject::Create("Outsider");
        Ref<GameObject> childRef(child), grandchildRef(grandchild);
        Frame();
        const int ticked = ticking->updates;

        Destroy(parent);
        if (c.isChildDestroyedToo) Destroy(child);
        child->transform()->SetParent(c.isMovedToOutsider ? outsider->transform() : nullptr);
        Frame();
        Frame();
        ASSERT_EQ(bool(childRef), c.survives);
        ASSERT_EQ(bool(grandchildRef), c.survives);
        EXPECT_TRUE(errors.empty());
        if (!c.survives) continue;
        EXPECT_FALSE(child->IsDestroyed());
        EXPECT_FALSE(grandchild->IsDestroyed());
        EXPECT_EQ(IsRoot(child), !c.isMovedToOutsider);
        EXPECT_EQ(grandchild->GetComponent<Ticking>(), ticking) << "its components are found";
        EXPECT_EQ(ticking->updates, ticked + 2) << "and keep running";
        grandchild->AddComponent<Woken>();
        EXPECT_EQ(Woken::awakes, 1) << "it takes new components";
        Destroy(child);
        Frame();
        EXPECT_FALSE(childRef) << "and can still be destroyed";
        EXPECT_FALSE(grandchildRef);
    }
}

namespace {
// Counts its own lifecycle calls.
class Probe : public Behaviour {
public:
    int awakes = 0, enables = 0, starts = 0, updates = 0, destroys = 0;
    bool enabledBeforeAwake = false;
    std::function<void(Probe&)> onDestroy;
    void Awake() override { awakes++; }
    void OnEnable() override {
        if (awakes == 0) enabledBeforeAwake = true;
        enables++;
    }
    void Start() override { starts++; }
    void Update() override { updates++; }
    void OnDestroy() override {
        destroys++;
        if (onDestroy) onDestroy(*this);
    }
};

// Takes a child out of its tree in its Awake.
class Rescuer : public Behaviour {
public:
    static inline Ref<GameObject> child;
    void Awake() override {
        if (child) child->transform()->SetParent(nullptr);
    }
};

struct Revival {
    const char* name;
    // Builds a parent with a child holding a probe, destroys the parent and returns the child
    // (the probe passed over while its tree was marked).
    std::function<GameObject*()> build;
    int enables;  // OnEnable calls the probe has had once it runs again
};
}  // namespace

// A child taken out of a tree queued for destruction wakes what was passed over while it was
// marked: components that would have had Awake or OnEnable get them, then Start and Update.
TEST_F(LifetimeTest, AChildMovedOutOfADoomedTreeWakesWhatWasPassedOverWhileItWasMarked) {
    SceneManager::RegisterScene(0, "Held", [](Scene&) {
        // Wake-ups are on hold while a scene is built; the rescuer wakes after the probe.
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = ChildOf(parent, "Child");
        child->AddComponent<Probe>();
        Destroy(parent);
        Rescuer::child = child;
        GameObject::Create("Rescuer")->AddComponent<Rescuer>();
    });
    const Revival cases[] = {
        {"added while wake-ups were on hold, taken out once they resumed",
         [] {
             SceneManager::LoadScene(0);
             Frame();
             return Rescuer::child.Get();
         },
         1},
        {"activated for the first time while marked",
         [] {
             GameObject* child = ChildOf(GameObject::Create("Parent"), "Child");
             child->SetActive(false);
             child->AddComponent<Probe>();
             Destroy(child->transform()->parent()->gameObject());
             child->SetActive(true);
             return child;
         },
         1},
        {"reactivated while marked",
         [] {
             GameObject* child = ChildOf(GameObject::Create("Parent"), "Child");
             child->AddComponent<Probe>();
             Frame();
             child->SetActive(false);
             Destroy(child->transform()->parent()->gameObject());
             child->SetActive(true);
             return child;
         },
         2},
    };
    for (const Revival& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GameObject* child = c.build();
        ASSERT_TRUE(child);
        Probe* probe = child->GetComponent<Probe>();
        ASSERT_TRUE(probe);
        const int updates = probe->updates;
        child->transform()->SetParent(nullptr);
        Frame();
        Frame();
        ASSERT_FALSE(child->IsDestroyed());
        EXPECT_EQ(probe->awakes, 1);
        EXPECT_FALSE(probe->enabledBeforeAwake);
        EXPECT_EQ(probe->enables, c.enables);
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->updates, updates + 2);
        EXPECT_TRUE(probe->isActiveAndEnabled());
        EXPECT_TRUE(errors.empty());
    }
}

// A component going at the end of the frame whose OnDestroy destroys an object at once: its own
// object, or the object of another component going in the same flush. Everything goes once.
TEST_F(LifetimeTest, AComponentGoingAtTheEndOfTheFrameMayDestroyAnObjectAtOnce) {
    for (const bool isOwnObject : {true, false}) {
        SCOPED_TRACE(isOwnObject ? "its own object" : "the object of another component going too");
        Restart();
        GameObject* first = GameObject::Create("First");
        GameObject* second = GameObject::Create("Second");
        Probe* a = first->AddComponent<Probe>();
        Probe* b = second->AddComponent<Probe>();
        GameObject* target = isOwnObject ? first : second;
        int destroys[2] = {0, 0};
        a->onDestroy = [&](Probe&) {
            destroys[0]++;
            World::Get().DestroyImmediate(target);
        };
        b->onDestroy = [&](Probe&) { destroys[1]++; };
        Ref<GameObject> targetRef(target), otherRef(isOwnObject ? second : first);
        Ref<Probe> aRef(a), bRef(b);
        const std::size_t before = World::Get().ObjectCount();
        Destroy(a);
        Destroy(b);
        Frame();
        EXPECT_EQ(destroys[0], 1);
        EXPECT_EQ(destroys[1], 1);
        EXPECT_FALSE(aRef);
        EXPECT_FALSE(bRef);
        EXPECT_FALSE(targetRef);
        ASSERT_TRUE(otherRef);
        EXPECT_TRUE(otherRef->components().empty()) << "only its component went";
        EXPECT_EQ(World::Get().ObjectCount(), before - 1);
    }
}

// The end-of-frame flush tells an object it destroys from a new one made at the same address
// before it got there: the new one lives on. Where the allocator gives the new object another
// address the case shows nothing and is passed over.
TEST_F(LifetimeTest, ANewObjectMadeWhereAGoneOneWasIsNotTakenForIt) {
    struct Reuse {
        const char* name;
        // Queues the destruction of an object that is freed before the flush reaches it and makes
        // a new one after the free; `gone` is the freed object's address.
        std::function<void(const void*& gone, Ref<GameObject>& made)> run;
    };
    const Reuse cases[] = {
        {"destroyed at once after Destroy, the new one made next",
         [](const void*& gone, Ref<GameObject>& made) {
             GameObject* old = GameObject::Create("Old");
             gone = old;
             Destroy(old);
             World::Get().DestroyImmediate(old);
             made = GameObject::Create("New");
         }},
        {"freed with its parent, the new one made by a later OnDestroy in the same flush",
         [](const void*& gone, Ref<GameObject>& made) {
             GameObject* parent = GameObject::Create("Parent");
             GameObject* child = ChildOf(parent, "Child");
             gone = child;
             GameObject* maker = GameObject::Create("Maker");
             maker->AddComponent<Probe>()->onDestroy = [&made](Probe&) { made = GameObject::Create("New"); };
             Destroy(parent);
             Destroy(maker);
             Destroy(child);  // after the maker: the flush comes to it once the new one is made
         }},
    };
    int reused = 0;
    for (const Reuse& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const void* gone = nullptr;
        Ref<GameObject> made;
        c.run(gone, made);
        Frame();
        if (made.GetUnchecked() != gone) continue;
        reused++;
        EXPECT_TRUE(made) << "the new object was destroyed in place of the gone one";
        EXPECT_NE(World::Get().FindByName("New"), nullptr);
    }
    if (reused == 0) GTEST_SKIP() << "no new object was made at a freed one's address here";
}
