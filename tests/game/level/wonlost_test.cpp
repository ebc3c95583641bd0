// The won and lost sequences on the shipped round content: one counted loss for a pet that keeps
// dying, the automatic restart, the need-help flag on the third loss, and the won screen with the
// photo, the confetti and the pet in the chosen skin.
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "tests/game/level/RoundTestScene.h"

namespace hl::test {
namespace {

// Reports the pet's death every frame, as a pet outside the screen does.
class DyingPetProbe : public Behaviour {
public:
    void Update() override {
        if (GameManager* gm = GameManager::Instance()) gm->GameLost();
    }
};

class WonLostTest : public RoundTestScene {
protected:
    CanvasGroup* RoundInterface() { return Named<CanvasGroup>("Round Canvas"); }
};

TEST_F(WonLostTest, PetDyingEveryFrameGivesOneLossAndTheSameLevelAgainAfterOneSecond) {
    StoreProgress(GameMode::Combo, 5);
    EnterGameScene(-1);
    _gameManager->SetGameState(GameState::Running);
    GameObject* pet = GameObject::Create("Dying Pet");
    pet->AddComponent<DyingPetProbe>();
    Frames(1);

    EXPECT_EQ(_gameManager->GameState(), GameState::Ended);
    EXPECT_EQ(_gameManager->ConsecutiveLosts(), 1);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(RoundInterface()->interactable());
    ASSERT_NE(Effects(), nullptr);
    EXPECT_EQ(Effects()->playCount(), 1);
    EXPECT_EQ(Effects()->clip()->name(), "level_lost");

    // One second of game time at half speed: two real seconds.
    LevelSystemModel* before = Levels();
    Frames(118);
    EXPECT_EQ(Levels(), before);
    EXPECT_EQ(_gameManager->ConsecutiveLosts(), 1);
    EXPECT_EQ(Effects()->playCount(), 1);
    ASSERT_TRUE(WaitForReload(10));
    EXPECT_EQ(Levels()->LevelNumber(), 5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(StoredProgress(GameMode::Combo), 5);
}

TEST_F(WonLostTest, ThirdLossMakesHelpDueAndAWinInBetweenDoesNotResetIt) {
    EnterGameScene(-1);
    auto loseRound = [&] {
        _gameManager->SetGameState(GameState::Running);
        _gameManager->GameLost();
        return WaitForReload(200);
    };
    ASSERT_TRUE(loseRound());
    ASSERT_TRUE(loseRound());
    _gameManager->SetGameState(GameState::Running);
    _gameManager->GameWon();
    EXPECT_EQ(_gameManager->ConsecutiveLosts(), 2);
    WonLostPresenter()->OnNextButtonClicked();
    ASSERT_TRUE(WaitForReload(400));
    EXPECT_FALSE(_gameManager->IsPlayerNeedsHelp());
    ASSERT_TRUE(loseRound());
    EXPECT_TRUE(_gameManager->IsPlayerNeedsHelp());
    EXPECT_EQ(_gameManager->ConsecutiveLosts(), 0);
}

class WonSequenceTest : public RoundTestScene {
protected:
    void SetUp() override {
        // The player chose Tiger in an earlier run.
        _beforeBoot = [] {
            SaveSystem::SaveValue(static_cast<int>(Skin::Tiger),
                                  EncryptedPreferences::_constSkinKey,
                                  EncryptedPreferences::SkinPassphrase());
        };
        RoundTestScene::SetUp();
    }
};

TEST_F(WonSequenceTest, WinStoresProgressThenShowsTheWonScreenTwoAndAHalfRealSecondsLater) {
    EnterGameScene(-1);
    GameObject* wonCanvas = Object("Won Canvas");
    Camera* screenshotCamera = Named<Camera>("Screenshot Camera");
    ASSERT_NE(screenshotCamera, nullptr);
    EXPECT_FALSE(screenshotCamera->gameObject()->activeSelf());
    EXPECT_FALSE(wonCanvas->activeSelf());

    _gameManager->SetGameState(GameState::Running);
    _gameManager->GameWon();
    EXPECT_EQ(_gameManager->GameState(), GameState::Ended);
    EXPECT_EQ(_gameManager->ConsecutiveWins(), 1);
    EXPECT_EQ(StoredProgress(GameMode::Combo), 2);
    EXPECT_EQ(Effects()->clip()->name(), "level_won");
    EXPECT_EQ(Time::timeScale(), 1.0f);  // slowed only once the photo is taken

    // A loss reported after the win is ignored.
    _gameManager->GameLost();
    EXPECT_EQ(_gameManager->ConsecutiveLosts(), 0);

    ASSERT_TRUE(FramesUntil([] { return Time::timeScale() == 0.5f; }, 5));
    const double photoTaken = Time::unscaledTime();
    ParticleSystem* confetti = Named<ParticleSystem>("Confetti");
    EXPECT_TRUE(confetti->gameObject()->activeSelf());
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_FALSE(Named<CanvasGroup>("Round Canvas")->interactable());
    RawImage* photo = Named<RawImage>("Photo");
    ASSERT_NE(photo->texture(), nullptr);
    EXPECT_EQ(photo->texture()->width(), Screen::width());
    EXPECT_EQ(photo->texture()->height(), Screen::height());
    EXPECT_FALSE(screenshotCamera->gameObject()->activeSelf());
    EXPECT_FALSE(Object("Screenshots Canvas")->activeSelf());

    ASSERT_TRUE(FramesUntil([&] { return wonCanvas->activeSelf(); }, 400));
    EXPECT_NEAR(Time::unscaledTime() - photoTaken, 2.5, 0.05);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    Animator* pet = Named<Animator>("Celebrating Pet");
    ASSERT_NE(pet->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(pet->runtimeAnimatorController()->address(), "anim/winning/tiger.json");
}

}  // namespace
}  // namespace hl::test
