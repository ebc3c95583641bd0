// The hint button and panel in the real game: the button is unpressable until the level's
// picture has loaded and stays so without one; the panel shows the picture; OK gives drawing back
// before the line is drawn (not after) and puts back the time scale it found.
#include "AssistFixture.h"
#include "game/level/SpawnerManager.h"

namespace hl::test {
namespace {

class HintTest : public AssistFixture {
protected:
    static HintSystemPresenter* Hint() { return FindObjectOfType<HintSystemPresenter>(); }
};

TEST_F(HintTest, ButtonWaitsForThePictureThenShowsItAndOkGivesDrawingBack) {
    bool pressableAtSpawn = true;
    auto spawned = SpawnerManager::OnLevelSpawned.Subscribe([&](Transform*) {
        if (HintSystemPresenter* hint = Hint()) pressableAtSpawn = hint->showHintButton()->IsInteractable();
    });
    Enter(GameMode::Combo, 1);
    EXPECT_FALSE(pressableAtSpawn) << "unpressable while the picture loads";
    HintSystemPresenter* hint = Hint();
    ASSERT_TRUE(_runner->AdvanceUntil([&] { return hint->showHintButton()->IsInteractable(); }, 10));
    EXPECT_EQ(FindObjectOfType<HintSystemModel>()->levelTheme().value_or(""), "Spring_Level1");

    hint->showHintButton()->Press();
    _runner->AdvanceFrames(15);
    EXPECT_TRUE(hint->hintCanvas()->activeSelf());
    ASSERT_NE(hint->hintImage()->mainTexture(), nullptr);
    EXPECT_GT(hint->hintImage()->mainTexture()->width(), 100);
    EXPECT_FALSE(IsTouchOn());
    hint->okButton()->Press();
    _runner->AdvanceFrames(15);
    EXPECT_FALSE(hint->hintCanvas()->activeSelf());
    EXPECT_TRUE(IsTouchOn()) << "the line can still be drawn";
}

TEST_F(HintTest, OkAfterTheLineLeavesDrawingOffAndKeepsTheTimeScaleItFound) {
    Enter(GameMode::Combo, 1);
    ScriptedRound::DrawStroke(_runner->app(), {{-2.2f, -6.85f}, {0, -4.2f}, {2.2f, -6.85f}});
    _runner->AdvanceFrames(3);
    ASSERT_EQ(Game()->GameState(), GameState::Running);
    Time::SetTimeScale(0.5f);
    HintSystemPresenter* hint = Hint();
    hint->OnShowHintButtonClicked();
    hint->OnOkButtonClicked();
    EXPECT_FALSE(IsTouchOn());
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(HintTest, LevelWithoutAPictureKeepsTheButtonUnpressable) {
    Enter(GameMode::Combo, 1);
    HintSystemModel* model = FindObjectOfType<HintSystemModel>();
    FindObjectOfType<LevelSystemModel>()->SetLevelName("X_Level1");
    model->FetchHintImage();
    _runner->AdvanceFrames(5);
    EXPECT_FALSE(Hint()->showHintButton()->IsInteractable());
    EXPECT_EQ(model->hintFetched(), nullptr);
    // Opened anyway (as the need-help prompt may), the panel has no picture.
    Hint()->OnShowHintButtonClicked();
    EXPECT_EQ(Hint()->hintImage()->mainTexture(), nullptr);
}

}  // namespace
}  // namespace hl::test
