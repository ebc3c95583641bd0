// UI listeners tied to their owner: a component that listens to a button it outlives or that
// outlives it never leaves a listener that calls into freed memory.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/World.h"

using namespace hl;
using namespace hl::uitest;

namespace {

class Listener : public Behaviour {
public:
    static inline int calls = 0;
    int own = 0;
    void Listen(Button* button) {
        button->onClick().AddListener(this, [this] {
            own++;
            calls++;
        });
    }
};

class UiEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        Listener::calls = 0;
    }
    void TearDown() override { ResetEngineState(); }
};

}  // namespace

TEST_F(UiEventTest, AListenerDiesWithItsOwner) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Button", canvas->transform(), {0, 0}, {200, 100});
    int plain = 0;
    button->onClick().AddListener([&plain] { plain++; });
    auto* kept = GameObject::Create("Kept")->AddComponent<Listener>();
    auto* gone = GameObject::Create("Gone")->AddComponent<Listener>();
    auto* goneAlone = GameObject::Create("Gone Alone")->AddComponent<Listener>();
    kept->Listen(button);
    gone->Listen(button);
    goneAlone->Listen(button);
    button->Press();
    EXPECT_EQ(Listener::calls, 3);

    World::Get().DestroyImmediate(gone->gameObject());
    Destroy(goneAlone);  // the component only, its object stays
    World::Get().FlushDestroyed();
    button->Press();
    EXPECT_EQ(Listener::calls, 4) << "only the live owner is called";
    EXPECT_EQ(kept->own, 2);
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(button->onClick().ListenerCount(), 2u) << "dead owners' listeners are dropped";
}
