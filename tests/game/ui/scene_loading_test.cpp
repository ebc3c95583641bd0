// Scene loading behind the loading canvas, the start-up canvas and the busy spinner, built
// from the shipped scene files.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/AsyncLoader.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/core/LoaderManager.h"
#include "game/core/SceneLoaderManager.h"
#include "game/scenes/SceneContent.h"

namespace hl {
namespace {

constexpr double kFrame = 1.0 / 60;

GameObject* FindIn(Transform* node, const std::string& name) {
    if (node->gameObject()->name() == name) return node->gameObject();
    for (Transform* child : node->children())
        if (GameObject* found = FindIn(child, name)) return found;
    return nullptr;
}

// Any object of the open scenes by name, active or not.
GameObject* Find(const std::string& name) {
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->rootObjects())
            if (GameObject* found = FindIn(root->transform(), name)) return found;
    return nullptr;
}

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        GameSeams::Reset();
        SceneManager::RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("MenuMarker"); });
        SceneManager::RegisterScene(2, "Game",
                                    [](Scene&) { SpawnSceneContent("scenes/game_hud.json"); });
    }
    void TearDown() override {
        GameSeams::Reset();
        ResetEngineState();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunEngineFrame(kFrame);
    }
    static int ActiveIndex() { return SceneManager::GetActiveScene()->buildIndex(); }
};

TEST_F(SceneLoadingTest, FillIsProgressOverPointNineClamped) {
    struct Case {
        float progress, fill;
    };
    for (Case c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}, Case{-0.1f, 0}})
        EXPECT_FLOAT_EQ(SceneLoaderManager::FillAmountForProgress(c.progress), c.fill)
            << "progress " << c.progress;
}

TEST_F(SceneLoadingTest, LoadShowsTheCanvasAndTheBarFollowsTheEngineProgress) {
    ASSERT_TRUE(SpawnSceneContent("scenes/game_hud.json"));
    SceneLoaderManager* loader = SceneLoaderManager::Instance();
    ASSERT_TRUE(loader && loader->sceneLoadingCanvas() && loader->fillImage());
    EXPECT_FALSE(loader->sceneLoadingCanvas()->activeSelf()) << "starts hidden";
    EXPECT_EQ(loader->fillImage()->type(), ImageType::Filled);

    // Kept across the switch so the bar's last value can be read after it.
    GameObject::DontDestroyOnLoad(loader->gameObject());

    ASSERT_TRUE(GameSeams::loadLevelAsync);
    GameSeams::loadLevelAsync(1);  // what GameManager::EnterSceneAsync calls
    std::vector<float> fills;
    for (int i = 0; i < 20 && ActiveIndex() != 1; ++i) {
        RunEngineFrame(kFrame);
        EXPECT_TRUE(loader->sceneLoadingCanvas()->activeSelf());
        fills.push_back(loader->fillImage()->fillAmount());
    }
    EXPECT_EQ(ActiveIndex(), 1);
    // The engine reports 0, 0.15, 0.3, 0.45 ... 0.9: the bar reads 0.5 at 0.45 and is full at 0.9.
    ASSERT_GE(fills.size(), 5u);
    EXPECT_NE(std::find_if(fills.begin(), fills.end(),
                           [](float f) { return std::abs(f - 0.5f) < 1e-5f; }),
              fills.end());
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
}

TEST_F(SceneLoadingTest, NewestLoaderIsTheInstanceAndLeavesTheSeamsWhenItGoes) {
    SceneManager::LoadScene(2);
    Frames(1);
    // Held by a handle: the new loader may well be made where the old one was freed.
    Ref<SceneLoaderManager> first(SceneLoaderManager::Instance());
    ASSERT_TRUE(first);
    SceneManager::LoadScene(2);  // a reload brings a new loader
    Frames(1);
    SceneLoaderManager* second = SceneLoaderManager::Instance();
    ASSERT_TRUE(second);
    EXPECT_FALSE(first) << "the old loader went with its scene";
    EXPECT_TRUE(GameSeams::loadLevelAsync) << "the old loader's destruction keeps the new seam";

    SceneManager::LoadScene(1);  // the menu here has no loader
    Frames(1);
    EXPECT_EQ(SceneLoaderManager::Instance(), nullptr);
    EXPECT_FALSE(GameSeams::loadLevelAsync);
    EXPECT_FALSE(GameSeams::setSceneLoadingCanvasActive);
}

TEST_F(SceneLoadingTest, SpawnerSeamShowsTheCanvasWithAFullBarAndHidesIt) {
    ASSERT_TRUE(SpawnSceneContent("scenes/game_hud.json"));
    SceneLoaderManager* loader = SceneLoaderManager::Instance();
    ASSERT_TRUE(GameSeams::setSceneLoadingCanvasActive);
    GameSeams::setSceneLoadingCanvasActive(true);
    EXPECT_TRUE(loader->sceneLoadingCanvas()->activeSelf());
    EXPECT_FLOAT_EQ(loader->fillImage()->fillAmount(), 1.0f);
    GameSeams::setSceneLoadingCanvasActive(false);
    EXPECT_FALSE(loader->sceneLoadingCanvas()->activeSelf());
}

TEST_F(SceneLoadingTest, LoadAsksedWhileAnotherSceneChangeIsPendingIsDropped) {
    ASSERT_TRUE(SpawnSceneContent("scenes/game_hud.json"));
    SceneLoaderManager::Instance()->LoadLevelAsync(1);
    SceneManager::LoadScene(2);  // e.g. a direct reload requested in the same frame
    Frames(20);
    EXPECT_EQ(ActiveIndex(), 2) << "the stale menu load must not replace the game scene";
}

TEST_F(SceneLoadingTest, StartUpCanvasShowsEmptyAtStartAndHidesWhenDone) {
    ASSERT_TRUE(SpawnSceneContent("scenes/boot_ui.json"));
    AsyncLoader* startup = AsyncLoader::Instance();
    ASSERT_TRUE(startup);
    GameObject* canvas = Find("Start-up Loading Canvas");
    ASSERT_TRUE(canvas);
    // Shipped disabled until the remote configuration dismisses it; enabled, Start shows it.
    startup->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(canvas->activeSelf());
    startup->EnableDisableGameLoaderCanvas(true);
    EXPECT_FALSE(canvas->activeSelf());
    startup->EnableDisableGameLoaderCanvas(false);
    EXPECT_TRUE(canvas->activeSelf());
}

TEST_F(SceneLoadingTest, StartUpLoaderAndSpinnerAreSingletons) {
    ASSERT_TRUE(SpawnSceneContent("scenes/boot_ui.json"));
    AsyncLoader* startup = AsyncLoader::Instance();
    LoaderManager* busy = LoaderManager::Instance();
    ASSERT_TRUE(SpawnSceneContent("scenes/boot_ui.json"));  // the boot scene loaded again
    Frames(1);
    EXPECT_EQ(AsyncLoader::Instance(), startup);
    EXPECT_EQ(LoaderManager::Instance(), busy);
    EXPECT_EQ(FindObjectsOfType<AsyncLoader>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<LoaderManager>(true).size(), 1u);
}

TEST_F(SceneLoadingTest, BusySpinnerTurnsAtTimeScaleZeroAndRewindsWhenDeactivated) {
    ASSERT_TRUE(SpawnSceneContent("scenes/boot_ui.json"));
    LoaderManager* busy = LoaderManager::Instance();
    ASSERT_TRUE(busy);
    GameObject* canvas = Find("Busy Canvas");
    GameObject* spinner = Find("Spinner");
    ASSERT_TRUE(canvas && spinner);
    EXPECT_FALSE(canvas->activeSelf());

    Time::SetTimeScale(0);
    busy->ActivateLoader();
    EXPECT_TRUE(canvas->activeSelf());
    Frames(45);  // 0.75 s of real time: half a clockwise turn
    EXPECT_NEAR(spinner->transform()->localRotation(), -180.0f, 1.0f);
    busy->ActivateLoader();  // a second call does not stack a second spin
    Frames(45);
    EXPECT_NEAR(spinner->transform()->localRotation(), -360.0f, 1.5f)
        << "one turn per 1.5 s, linear";

    busy->DeactivateLoader();
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_NEAR(spinner->transform()->localRotation(), -180.0f, 1.0f) << "back at its start";
    Frames(30);
    EXPECT_NEAR(spinner->transform()->localRotation(), -180.0f, 1.0f) << "and no longer turning";
}

TEST_F(SceneLoadingTest, StopRotatingKeepsTheCanvasShown) {
    ASSERT_TRUE(SpawnSceneContent("scenes/boot_ui.json"));
    LoaderManager* busy = LoaderManager::Instance();
    busy->ActivateLoader();
    Frames(10);
    busy->StopRotatingLoadingImage();
    EXPECT_TRUE(Find("Busy Canvas")->activeSelf());
    EXPECT_NEAR(Find("Spinner")->transform()->localRotation(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace hl

namespace hl {
namespace {

// Two taps on mode buttons a frame or two apart: the second request comes while the first
// load still climbs towards 0.9 (or waits for the asset release) and must be ignored.
TEST_F(SceneLoadingTest, ASecondRequestWhileALoadIsUnderWayIsIgnored) {
    for (int framesApart : {0, 1, 2, 4}) {
        ResetEngineState();
        GameSeams::Reset();
        int gameScenesBuilt = 0;
        SceneManager::RegisterScene(1, "Menu",
                                    [](Scene&) { SpawnSceneContent("scenes/game_hud.json"); });
        SceneManager::RegisterScene(2, "Game", [&gameScenesBuilt](Scene&) {
            ++gameScenesBuilt;
            SpawnSceneContent("scenes/game_hud.json");
        });
        GameObject* managerObject = GameObject::Create("GameManager");
        GameObject::DontDestroyOnLoad(managerObject);
        GameManager* gameManager = managerObject->AddComponent<GameManager>();
        SceneManager::LoadScene(1);
        Frames(2);

        gameManager->EnterSceneAsync(2);
        Frames(framesApart);
        gameManager->EnterSceneAsync(2);
        Frames(30);

        EXPECT_EQ(ActiveIndex(), 2) << framesApart << " frames apart";
        EXPECT_EQ(gameScenesBuilt, 1) << framesApart << " frames apart";

        // Once the game scene is there, a new request loads again.
        gameManager->EnterSceneAsync(1);
        Frames(30);
        EXPECT_EQ(ActiveIndex(), 1);
    }
}

}  // namespace
}  // namespace hl
