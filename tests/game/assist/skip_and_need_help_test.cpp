// Skipping and the need-help prompt in the real game: skip ends the level as won once, however
// often it is pressed; every third loss (wins in between or not) opens the prompt at the start
// of the next level, which stops time and drawing until a choice or the close control.
#include "AssistFixture.h"

namespace hl::test {
namespace {

class SkipAndNeedHelpTest : public AssistFixture {
protected:
    static Button* SkipButton() {
        SkipSystemPresenter* skip = FindObjectOfType<SkipSystemPresenter>();
        return skip ? skip->skipLevelButton() : nullptr;
    }
    // Loses the level and waits for it to be played again.
    void LoseAndRetry() {
        Game()->GameLost();
        ASSERT_TRUE(WaitForReload());
    }
    void WinAndGoNext() {
        Game()->GameWon();
        Seconds(3);  // the won screen
        Game()->EnterScene(kGameSceneIndex);
        ASSERT_TRUE(WaitForReload());
    }
    bool PromptOpensSoon() {
        return _runner->AdvanceUntil([] { return IsPromptShown(); }, 30);
    }
};

TEST_F(SkipAndNeedHelpTest, SkipWinsTheLevelOnceEvenWhenPressedTwice) {
    Enter(GameMode::Combo, -1);
    Button* skip = SkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->gameObject()->activeInHierarchy());
    skip->Press();
    skip->Press();
    EXPECT_EQ(Game()->GameState(), GameState::Ended);
    Seconds(1);
    skip->Press();
    EXPECT_EQ(StoredProgress(GameMode::Combo), 2);
    EXPECT_EQ(Game()->ConsecutiveWins(), 1);
    EXPECT_FALSE(IsTouchOn()) << "the won sequence switches drawing off";
}

TEST_F(SkipAndNeedHelpTest, ThirdLossOpensThePromptOnTheThirdRetryOnly) {
    Enter(GameMode::Combo, 1);
    LoseAndRetry();
    EXPECT_FALSE(PromptOpensSoon());
    LoseAndRetry();
    EXPECT_FALSE(PromptOpensSoon());
    LoseAndRetry();
    ASSERT_TRUE(PromptOpensSoon());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(IsTouchOn());
    EXPECT_FALSE(Game()->IsPlayerNeedsHelp()) << "the prompt consumed the flag";
    // Closing before the line is drawn gives time and drawing back.
    NeedHelpModel::Instance()->CloseNeedHelp();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(IsTouchOn());
    _runner->AdvanceFrames(20);
    EXPECT_FALSE(IsPromptShown());
    LoseAndRetry();
    EXPECT_FALSE(PromptOpensSoon()) << "the fourth retry";
}

TEST_F(SkipAndNeedHelpTest, AWinBetweenLossesDoesNotResetTheCount) {
    Enter(GameMode::Combo, 1);
    LoseAndRetry();
    WinAndGoNext();
    EXPECT_FALSE(PromptOpensSoon());
    LoseAndRetry();
    EXPECT_FALSE(PromptOpensSoon());
    LoseAndRetry();
    EXPECT_TRUE(PromptOpensSoon());
}

TEST_F(SkipAndNeedHelpTest, PromptSkipWinsAndPromptHintRestoresTimeAndDrawingOnOk) {
    Enter(GameMode::Combo, -1);
    Game()->SetIsPlayerNeedsHelp(true);
    Game()->EnterScene(kGameSceneIndex);
    ASSERT_TRUE(WaitForReload());
    ASSERT_TRUE(PromptOpensSoon());
    NeedHelpPresenter* prompt = FindObjectOfType<NeedHelpPresenter>();
    prompt->hintButton()->Press();
    HintSystemPresenter* hint = FindObjectOfType<HintSystemPresenter>();
    _runner->AdvanceFrames(20);
    EXPECT_FALSE(IsPromptShown());
    EXPECT_TRUE(hint->hintCanvas()->activeSelf());
    EXPECT_FALSE(IsTouchOn());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "time stays stopped while the hint is shown";
    hint->okButton()->Press();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(IsTouchOn()) << "the line has not been drawn yet";

    Game()->SetIsPlayerNeedsHelp(true);
    Game()->EnterScene(kGameSceneIndex);
    ASSERT_TRUE(WaitForReload());
    ASSERT_TRUE(PromptOpensSoon());
    FindObjectOfType<NeedHelpPresenter>()->skipButton()->Press();
    EXPECT_EQ(Game()->GameState(), GameState::Ended);
    EXPECT_TRUE(_runner->AdvanceUntil([] { return Time::timeScale() == 0.5f; }, 10)) << "the won sequence runs";
    EXPECT_EQ(StoredProgress(GameMode::Combo), 2);
}

}  // namespace
}  // namespace hl::test
