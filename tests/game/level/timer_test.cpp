// The countdown: starting values by level, three quarters of game time while Running only, the
// truncated display, the icon's swing, and the water and Couple rules at time-up.
#include "engine/assets/ContentLoader.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/creatures/FrogObjectManager.h"
#include "game/level/SpawnerManager.h"
#include "tests/game/level/RoundTestScene.h"

namespace hl::test {
namespace {

class TimerTest : public RoundTestScene {
protected:
    void SetUp() override {
        RoundTestScene::SetUp();
        _wins = GameManager::OnGameWonDetected.Subscribe([this] { _wonCount++; });
        _losses = GameManager::OnGameLostDetected.Subscribe([this] { _lostCount++; });
    }
    void TearDown() override {
        _wins.Reset();
        _losses.Reset();
        RoundTestScene::TearDown();
    }
    void StartPlay() { _gameManager->SetGameState(GameState::Running); }
    // Plays until time is up (the round has ended); false when it did not end.
    bool PlayUntilTheEnd() {
        StartPlay();
        return FramesUntil([&] { return _wonCount + _lostCount > 0; }, 60 * 20);
    }

    Subscription _wins, _losses;
    int _wonCount = 0, _lostCount = 0;
};

TEST_F(TimerTest, StartingValueGrowsWithTheLevelNumber) {
    struct Case {
        int level;
        float timer;
    };
    const Case cases[] = {{1, 7},    {50, 7},   {51, 8},   {100, 8},
                          {101, 10}, {500, 10}, {501, 12}, {750, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelTimerModel::TimerForLevel(c.level), c.timer) << c.level;

    // The model reads the level the progression settled before it started.
    _gameManager->SetActivatedGameTheme(MakeLevels(600));
    _gameManager->SetArrayOfGameThemes({_gameManager->ActivatedGameTheme()});
    EnterGameScene(101);
    EXPECT_EQ(Timer()->LevelTimer(), 10);
    EXPECT_EQ(Timer()->ConstTimer(), 10);
    EXPECT_EQ(TextOf("Timer Label"), "10");
}

TEST_F(TimerTest, RunsAtThreeQuartersOfGameTimeOnlyWhileRunning) {
    EnterGameScene(-1);
    EXPECT_EQ(TextOf("Timer Label"), "7");
    Frames(60);  // Idle: the line is still being drawn
    EXPECT_EQ(Timer()->LevelTimer(), 7);

    StartPlay();
    Frames(1);
    // Whole seconds truncated towards zero: 6.9875 shows 6.
    EXPECT_NEAR(Timer()->LevelTimer(), 7 - 0.75 / 60, 1e-5);
    EXPECT_EQ(TextOf("Timer Label"), "6");
    EXPECT_EQ(TextOf("Temp Timer Label"), "6");
    Frames(59);
    EXPECT_NEAR(Timer()->LevelTimer(), 6.25, 1e-4);

    // Paused by the settings panel: the time scale is 0, nothing runs down.
    _gameManager->SetGameState(GameState::Paused);
    _gameManager->StopTimeScale();
    Frames(60);
    EXPECT_NEAR(Timer()->LevelTimer(), 6.25, 1e-4);
    _gameManager->SetGameState(GameState::Running);
    Frames(60);  // time scale 0 still: the countdown uses game time
    EXPECT_NEAR(Timer()->LevelTimer(), 6.25, 1e-4);
    _gameManager->ResumeTimeScale();
    Frames(60);
    EXPECT_NEAR(Timer()->LevelTimer(), 5.5, 1e-4);
    EXPECT_EQ(TextOf("Timer Label"), "5");

    TimerPresenter()->UpdateTimerTextOnUI(0.4f);
    EXPECT_EQ(TextOf("Timer Label"), "0");
}

TEST_F(TimerTest, TimeUpWinsAfterNineAndAThirdSecondsAndRewindsTheSwing) {
    EnterGameScene(-1);
    _gameManager->SetLevelType(LevelType::WithoutWater);
    TimerPresenter()->StartTimerAnimation();
    ASSERT_TRUE(PlayUntilTheEnd());
    EXPECT_EQ(_wonCount, 1);
    EXPECT_EQ(_lostCount, 0);
    EXPECT_NEAR(Time::time(), 1.0 / 60 * 3 + 7 / 0.75, 0.05);
    EXPECT_EQ(Timer()->LevelTimer(), 0);
    EXPECT_EQ(TextOf("Timer Label"), "0");
    ASSERT_NE(TimerPresenter()->TimerSequence(), nullptr);
    EXPECT_TRUE(TimerPresenter()->TimerSequence()->IsBackwards());
    EXPECT_EQ(_gameManager->GameState(), GameState::Ended);  // the round ends once
    Frames(120);
    EXPECT_EQ(_wonCount, 1);
}

TEST_F(TimerTest, TimerIconSwingsBetweenPlusAndMinusTwentyDegrees) {
    EnterGameScene(-1);
    Transform* icon = Object("Timer Icon") ? Object("Timer Icon")->transform() : nullptr;
    ASSERT_NE(icon, nullptr);
    TimerPresenter()->StartTimerAnimation();
    float highest = 0, lowest = 0;
    for (int i = 0; i < 66; ++i) {  // 1.1 s: one pass
        RunEngineFrame(kFrame);
        float z = icon->rotation();
        if (z > 180) z -= 360;
        highest = std::max(highest, z);
        lowest = std::min(lowest, z);
    }
    EXPECT_NEAR(highest, 20, 1.0);
    EXPECT_NEAR(lowest, -20, 1.0);
    EXPECT_TRUE(TimerPresenter()->TimerSequence()->IsPlaying());  // endless
}

TEST_F(TimerTest, CoupleLevelIsLostUnlessThePetsTouched) {
    ChooseMode(GameMode::Couple);
    EnterGameScene(-1);
    _gameManager->SetLevelType(LevelType::WithoutWater);
    ASSERT_TRUE(PlayUntilTheEnd());
    EXPECT_EQ(_lostCount, 1);
    EXPECT_EQ(_wonCount, 0);

    ASSERT_TRUE(WaitForReload(200));  // the lost sequence restarts the level
    _wonCount = _lostCount = 0;
    _gameManager->SetLevelType(LevelType::WithoutWater);
    _gameManager->SetIsInLove(true);
    ASSERT_TRUE(PlayUntilTheEnd());
    EXPECT_EQ(_wonCount, 1);
    EXPECT_EQ(_lostCount, 0);
}

// A spawner whose one pet stands under or above the water surface of a water level.
class WaterTimerTest : public TimerTest {
protected:
    // Made after the scene has loaded, so the level progression does not ask it to load a level.
    void EnterWaterLevel() {
        EnterGameScene(-1);
        BuildWaterLevel();
        _spawner->PopulateLevel(_level);
    }
    void BuildWaterLevel() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition(Vec3(0, 0, -10));
        camera->AddComponent<Camera>()->SetOrthographicSize(5);
        GameObject* manager = GameObject::Create("Level Manager");
        auto* spawner = manager->AddComponent<SpawnerManager>();
        GameObject* level = GameObject::Create("Water Level");
        GameObject* water = GameObject::Create("Water");
        water->SetTag("Water");
        water->transform()->SetParent(level->transform(), false);
        water->AddComponent<BuoyancyEffector2D>()->SetSurfaceLevel(_surface);
        GameObject* marker = GameObject::Create("Frog SpawnPoint");
        marker->SetTag("Frog SpawnPoint");
        marker->transform()->SetParent(level->transform(), false);
        marker->transform()->SetLocalPosition(Vec3(0, -2, 0));
        GameObject* pet = ContentLoader::LoadTemplate("prefabs/pets/doge_male.json");
        ASSERT_NE(pet, nullptr);
        spawner->ChangeCharacters(pet, pet);
        spawner->SetAmountOfBees(0);
        _level = level;
        _spawner = spawner;
    }
    float _surface = 0;
    GameObject* _level = nullptr;
    SpawnerManager* _spawner = nullptr;
};

TEST_F(WaterTimerTest, PetUnderTheSurfaceLosesAtTimeUpDespiteItsHealth) {
    EnterWaterLevel();
    ASSERT_EQ(_gameManager->LevelType(), LevelType::WithWater);
    ASSERT_EQ(_spawner->ListOfFrogs().size(), 1u);
    ASSERT_FALSE(_spawner->AreAllFrogsUpTheWaterLevel());
    ASSERT_TRUE(PlayUntilTheEnd());
    EXPECT_EQ(_lostCount, 1);
    EXPECT_EQ(_wonCount, 0);
    EXPECT_EQ(_spawner->ListOfFrogs()[0]->GetHealth(), 100);
}

TEST_F(WaterTimerTest, WaterLevelWithThePetAboveTheSurfaceIsWon) {
    _surface = -5;
    EnterWaterLevel();
    ASSERT_EQ(_gameManager->LevelType(), LevelType::WithWater);
    ASSERT_TRUE(_spawner->AreAllFrogsUpTheWaterLevel());
    ASSERT_TRUE(PlayUntilTheEnd());
    EXPECT_EQ(_wonCount, 1);
}

}  // namespace
}  // namespace hl::test
