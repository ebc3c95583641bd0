// Entering the game scene behind the loading bar builds exactly what a one-frame load builds, and
// a run without a renderer still finishes the load without rasterising any art.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Component.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneDocuments.h"

using namespace hl;

namespace {

// Every object of the scene, roots in order and each tree parents first, with its components.
std::vector<std::string> ShapeOf(Scene& scene) {
    std::vector<std::string> shape;
    std::vector<GameObject*> stack(scene.rootObjects().rbegin(), scene.rootObjects().rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        std::string line = o->name() + (o->activeSelf() ? "" : " (inactive)");
        for (const auto& c : o->components()) line += " " + std::string(typeid(*c).name());
        shape.push_back(line);
        const auto& children = o->transform()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    return shape;
}

// The components of live objects in the order the world updates them.
std::vector<std::string> UpdateOrder() {
    std::vector<std::string> order;
    for (Component* c : World::Get().components())
        if (!c->IsDestroyed()) order.push_back(c->gameObject()->name() + " " + typeid(*c).name());
    return order;
}

struct Built {
    std::vector<std::string> shape, order;
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Art rasterised by an earlier test in the same program would look drawn here.
        Sprite::ClearCache();
        RegisterGameScenes();
        runner = std::make_unique<HeadlessRunner>(HeadlessRunner::Config{});
        ASSERT_TRUE(runner->ok()) << runner->error();
        runner->Boot(kBootSceneIndex);
        ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene()->buildIndex() == kMenuSceneIndex; }));
        runner->AdvanceFrames(2);
    }
    template <typename Done>
    bool RunUntil(Done done, int frames = 200) {
        for (int i = 0; i < frames && !done(); ++i) runner->AdvanceFrames(1);
        return done();
    }
    std::unique_ptr<HeadlessRunner> runner;
    Subscription captured;
};

}  // namespace

TEST_F(SceneLoadTest, LoadingOverFramesBuildsWhatAOneFrameLoadBuilds) {
    Built once, spread;
    bool isBuilt = false;
    captured = SceneManager::sceneLoaded().Subscribe([&](Scene& s) {
        if (s.buildIndex() != kGameSceneIndex) return;
        (once.shape.empty() ? once : spread) = {ShapeOf(s), UpdateOrder()};
        isBuilt = true;
    });
    SceneManager::LoadScene(kGameSceneIndex);
    ASSERT_TRUE(RunUntil([&] { return isBuilt; }));
    SceneManager::LoadScene(kMenuSceneIndex);
    runner->AdvanceFrames(3);

    isBuilt = false;
    AsyncOperationPtr op = SceneManager::LoadSceneAsync(kGameSceneIndex);
    std::vector<float> progress;
    for (int i = 0; i < 50 && !op->isDone(); ++i) {
        runner->AdvanceFrames(1);
        if (!op->isDone()) progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone() && isBuilt);
    EXPECT_GT(once.shape.size(), 20u);
    EXPECT_EQ(spread.shape, once.shape);
    EXPECT_EQ(spread.order, once.order);
    // A frame for each file of the scene, then one for its art, which a run that never draws
    // finds done at once: six frames, as loads always took.
    EXPECT_EQ(progress.size(), 5u);
    EXPECT_EQ(GameSceneDocuments().size() + 1, 6u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (float p : progress) EXPECT_LT(p, 0.9f);

    int pictures = 0;
    for (SpriteRenderer* sr : FindObjectsOfType<SpriteRenderer>(true))
        if (sr->sprite() && !sr->sprite()->IsPlaceholder()) {
            ++pictures;
            EXPECT_FALSE(sr->sprite()->HasRasterised()) << sr->sprite()->address();
        }
    for (Image* image : FindObjectsOfType<Image>(true))
        if (image->sprite() && !image->sprite()->IsPlaceholder()) {
            ++pictures;
            EXPECT_FALSE(image->sprite()->HasRasterised()) << image->sprite()->address();
        }
    EXPECT_GT(pictures, 5);
}
