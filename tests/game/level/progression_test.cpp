// Level progression per mode: which level the game scene plays, what a win stores, the restart,
// skip and previous-level buttons, on the shipped round content.
#include "tests/game/level/RoundTestScene.h"

namespace hl::test {
namespace {

// Enters the game scene with a chosen level or with -1, which means play from the stored progress,
// then wins, skips, restarts or steps back and checks both the running level and the stored value.
// Entering a chosen level N leaves N + 1 as the next level to enter, while -1 stays as it is.
// Changes of level that reload the scene are awaited before the models are looked up again,
// because the reload replaces them. Progress is kept per mode, and lists of 12 levels stand for
// each mode.
class ProgressionTest : public RoundTestScene {};

TEST_F(ProgressionTest, FirstPlayOfAModeIsLevelOneAndWinningItStoresTwo) {
    EnterGameScene(-1);
    ASSERT_NE(Levels(), nullptr);
    EXPECT_EQ(Levels()->LevelNumber(), 1);
    EXPECT_EQ(Levels()->gameThemeLevels(), Theme(GameMode::Combo));
    EXPECT_EQ(TextOf("Level Label"), "Lvl. 1");
    EXPECT_EQ(TextOf("Temp Level Label"), "Level: 1");
    // Entering a level stores nothing. The first value is written by the win, and it names the
    // next level to play, not the one just won.
    EXPECT_FALSE(HasProgress(GameMode::Combo));
    EXPECT_EQ(_gameManager->LevelToEnter(), -1);  // play goes on from the stored progress

    Levels()->IncrementAndSaveCurrentLevel();
    EXPECT_EQ(StoredProgress(GameMode::Combo), 2);
    EXPECT_FALSE(_gameManager->IsGameModeCompleted());
    EXPECT_FALSE(HasProgress(GameMode::Couple));  // each mode keeps its own progress
}

TEST_F(ProgressionTest, StoredProgressIsPlayedPerModeAndShownAsTwoDigits) {
    StoreProgress(GameMode::Couple, 12);
    ChooseMode(GameMode::Couple);
    EnterGameScene(-1);
    EXPECT_EQ(Levels()->LevelNumber(), 12);
    EXPECT_EQ(TextOf("Level Label"), "Lvl. 12");
}

TEST_F(ProgressionTest, ReplayingAnOlderLevelStoresNothingAndNextOpensTheFollowingOne) {
    StoreProgress(GameMode::Combo, 7);
    EnterGameScene(3);
    EXPECT_EQ(Levels()->LevelNumber(), 3);
    EXPECT_EQ(_gameManager->LevelToEnter(), 4);

    Levels()->IncrementAndSaveCurrentLevel();
    // Level 3 lies behind the stored 7, so the win must not pull the progress back to 4.
    EXPECT_EQ(StoredProgress(GameMode::Combo), 7);
    WonLostPresenter()->OnNextButtonClicked();
    ASSERT_TRUE(WaitForReload());
    // Next uses the 4 left by entering level 3. Entering 4 then moves the value on to 5.
    EXPECT_EQ(Levels()->LevelNumber(), 4);
    EXPECT_EQ(_gameManager->LevelToEnter(), 5);
}

TEST_F(ProgressionTest, WinningTheLastLevelCompletesTheModeAndKeepsTheStoredValue) {
    StoreProgress(GameMode::Combo, kLevelCount);
    EnterGameScene(-1);
    EXPECT_EQ(Levels()->LevelNumber(), kLevelCount);
    Levels()->IncrementAndSaveCurrentLevel();
    // The stored value stays at 12, since 13 would name a level that the list does not have. The
    // completed flag carries the news instead.
    EXPECT_EQ(StoredProgress(GameMode::Combo), kLevelCount);
    EXPECT_TRUE(_gameManager->IsGameModeCompleted());

    // With every level done, any win flags the mode completed again.
    _gameManager->SetIsGameModeCompleted(false);
    EnterGameScene(5);
    Levels()->IncrementAndSaveCurrentLevel();
    EXPECT_TRUE(_gameManager->IsGameModeCompleted());
    EXPECT_EQ(StoredProgress(GameMode::Combo), kLevelCount);
}

TEST_F(ProgressionTest, NextAfterTheLastLevelGoesThroughTheLoadingScreen) {
    std::vector<int> loadingScreenLoads;
    // The replacement only records the scene number and loads nothing, so the same presenter is
    // still there for the Home button. Scene 2 is the game and scene 1 the menu, as the fixture
    // registers them.
    GameSeams::loadLevelAsync = [&](int scene) { loadingScreenLoads.push_back(scene); };
    StoreProgress(GameMode::Combo, kLevelCount);
    EnterGameScene(-1);
    Levels()->IncrementAndSaveCurrentLevel();
    WonLostPresenter()->OnNextButtonClicked();
    EXPECT_EQ(loadingScreenLoads, std::vector<int>{2});

    WonLostPresenter()->OnHomeButtonClicked();
    EXPECT_EQ(loadingScreenLoads, (std::vector<int>{2, 1}));
}

TEST_F(ProgressionTest, RestartReplaysTheSameLevelEvenWhenEnteredFromStoredProgress) {
    StoreProgress(GameMode::Combo, 4);
    EnterGameScene(-1);
    ASSERT_EQ(Levels()->LevelNumber(), 4);
    Levels()->RestartCurrentLevel();
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Levels()->LevelNumber(), 4);
    // A 5 instead of -1 shows that the restart entered level 4 by number and did not read the
    // stored progress again.
    EXPECT_EQ(_gameManager->LevelToEnter(), 5);
    EXPECT_EQ(StoredProgress(GameMode::Combo), 4);
}

TEST_F(ProgressionTest, PreviousLevelOnLevelOneStaysOnOneAndStoresIt) {
    EnterGameScene(-1);
    Levels()->DecrementLevel();
    EXPECT_EQ(Levels()->LevelNumber(), 1);
    // The level stops at 1, yet the value is written even though this mode had nothing stored
    // before.
    EXPECT_EQ(StoredProgress(GameMode::Combo), 1);
    // This reload is given up to 120 frames, two seconds at 60 frames per second, instead of the
    // usual 30.
    ASSERT_TRUE(WaitForReload(120));
    EXPECT_EQ(Levels()->LevelNumber(), 1);

    // Further up, the stored progress goes back with it.
    StoreProgress(GameMode::Combo, 6);
    EnterGameScene(-1);
    Levels()->DecrementLevel();
    EXPECT_EQ(StoredProgress(GameMode::Combo), 5);
}

TEST_F(ProgressionTest, SkipCountsAsAWinAndReloads) {
    StoreProgress(GameMode::Combo, 2);
    EnterGameScene(-1);
    Levels()->SkipLevel();
    // The skip stores 3 before the reload. The scene was entered with -1, so the reloaded round
    // takes its level from that stored value.
    EXPECT_EQ(StoredProgress(GameMode::Combo), 3);
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Levels()->LevelNumber(), 3);
}

TEST_F(ProgressionTest, AListThatIsNoModeStoresNothingAndStartsAtOne) {
    // This new list is not among the manager's themes, so it has no mode whose progress could be
    // read or written. The level number still moves on from 1 to 2, but only in the running model.
    _gameManager->SetActivatedGameTheme(MakeLevels(3));
    EnterGameScene(-1);
    EXPECT_EQ(Levels()->LevelNumber(), 1);
    Levels()->IncrementAndSaveCurrentLevel();
    EXPECT_EQ(Levels()->LevelNumber(), 2);
    for (int mode = 0; mode < 8; ++mode) EXPECT_FALSE(HasProgress(static_cast<GameMode>(mode)));
}

}  // namespace
}  // namespace hl::test

namespace hl::test {
namespace {

// Levels removed from the content, or a damaged value: the progress counts as the last level,
// so a win completes the mode and stores a value that exists again.
TEST_F(ProgressionTest, StoredProgressAboveTheLevelCountIsTheLastLevel) {
    // The stored value is 25 with 12 levels, so both the running level and a fresh LoadLevel must
    // give 12.
    StoreProgress(GameMode::Combo, kLevelCount + 13);
    EnterGameScene(-1);
    EXPECT_EQ(Levels()->LevelNumber(), kLevelCount);
    EXPECT_EQ(Levels()->LoadLevel(), kLevelCount);

    Levels()->IncrementAndSaveCurrentLevel();
    EXPECT_TRUE(_gameManager->IsGameModeCompleted());
    // The win replaces the 25 with 12, so the next start finds a value within the list.
    EXPECT_EQ(StoredProgress(GameMode::Combo), kLevelCount);
}

}  // namespace
}  // namespace hl::test
