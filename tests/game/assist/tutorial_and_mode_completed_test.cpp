// The level-1 tutorial and the mode-completed panel in the real game.
#include "AssistFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/EffectsPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include <SDL_ttf.h>

#include "engine/ui/Button.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/assist/GameModeCompletedModel.h"
#include "game/assist/GameModeCompletedPresenter.h"
#include "game/assist/TutorialModel.h"
#include "game/ui/SkinManager.h"
#include "UiScreenPoint.h"

namespace hl::test {
namespace {

// Both helpers search the scene again at each call, so they can be used after a new Enter without
// holding stale pointers. Finger() dereferences what Tutorial() finds, so the game scene must be
// loaded first.
class TutorialTest : public AssistFixture {
protected:
    static TutorialModel* Tutorial() { return FindObjectOfType<TutorialModel>(); }
    static GameObject* Finger() { return Tutorial()->fingerTransform()->gameObject(); }
};

struct TutorialCase {
    GameMode mode;
    int level;
    bool shown;
};

TEST_F(TutorialTest, ShownOnLevelOneOfComboAndCoupleOnly) {
    const TutorialCase cases[] = {{GameMode::Combo, 1, true},  {GameMode::Couple, 1, true}, {GameMode::Combo, 2, false},
                                  {GameMode::Couple, 2, false}, {GameMode::Wasp, 1, false}, {GameMode::Spider, 1, false}};
    for (const TutorialCase& c : cases) {
        // gtest has already run SetUp once before the body and runs TearDown after it, so tearing
        // down first and setting up again keeps the calls paired while each row gets a fresh game.
        TearDown();
        SetUp();
        Enter(c.mode, c.level);
        SCOPED_TRACE(std::string(EnumNames<GameMode>::names[static_cast<int>(c.mode)]) + " level " + std::to_string(c.level));
        // A negative index stands for no lesson, so the last four rows require both a negative
        // index and an inactive finger.
        EXPECT_EQ(Tutorial()->TutorialIndex() >= 0, c.shown);
        EXPECT_EQ(Finger()->activeSelf(), c.shown);
    }
}

// The instruction text sits clear of every button of the screen (it once covered the hint button).
TEST_F(TutorialTest, TheTextCoversNoButton) {
    for (GameMode mode : {GameMode::Combo, GameMode::Couple}) {
        // Boot takes the random seed, so both modes start from the same one.
        Boot(1);
        Enter(mode, 1);
        SCOPED_TRACE(EnumNames<GameMode>::names[static_cast<int>(mode)]);
        std::vector<UiScreenBox> boxes = DrawnUiBoxes();
        // The text is found by object identity. The assertion after this must stop the test if it
        // is absent, since the loop below dereferences the iterator.
        auto text = std::find_if(boxes.begin(), boxes.end(),
                                 [&](const UiScreenBox& b) { return b.object == Tutorial()->tutorialTextRect()->gameObject(); });
        ASSERT_NE(text, boxes.end()) << "the text is shown";
        // Counted so that the overlap check cannot pass on an empty screen: with no button drawn,
        // the loop would compare nothing.
        int buttons = 0;
        for (const UiScreenBox& b : boxes)
            if (b.object->GetComponent<Button>()) {
                ++buttons;
                EXPECT_FALSE(Overlap(text->box, b.box)) << b.object->name();
            }
        EXPECT_GE(buttons, 6) << "restart, back, levels, settings, hint, skip";
    }
}

// The line the finger shows, drawn as the player's stroke, saves the pet(s) of level 1: on
// several seeds, since a round is chaotic and a path that wins on one seed only teaches nothing.
TEST_F(TutorialTest, TheFingerTracesALineThatWins) {
    for (GameMode mode : {GameMode::Combo, GameMode::Couple})
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const char* name = EnumNames<GameMode>::names[static_cast<int>(mode)];
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            Boot(seed);
            // Subscribed before Enter, so an end of the round cannot slip past. The flags are
            // declared ahead of w and l because the callbacks write to them by reference and
            // locals are destroyed in reverse order.
            bool won = false, lost = false;
            auto w = GameManager::OnGameWonDetected.Subscribe([&] { won = true; });
            auto l = GameManager::OnGameLostDetected.Subscribe([&] { lost = true; });
            Enter(mode, 1);
            // The stroke uses the tutorial's own path, so a changed lesson is tested without
            // editing this test. Three points are the fewest that can bend; two would give a
            // straight line.
            std::vector<Vec2> path = Tutorial()->FingerPath();
            ASSERT_GE(path.size(), 3u);
            Seconds(0.5);
            ScriptedRound::DrawStroke(_runner->app(), path);
            std::string points;
            for (Vec2 p : path) points += " " + std::to_string(p.x) + "," + std::to_string(p.y);
            // Checked before the wait, so that a refused stroke is reported as such and not as a
            // round that failed to win.
            ASSERT_EQ(Game()->GameState(), GameState::Running) << "the drawer took the whole path:" << points;
            // The limit is 900 frames, fifteen seconds at 60 a second. The result is not looked
            // at, since won stays false after a loss and after a timeout alike.
            _runner->AdvanceUntil([&] { return won || lost; }, 60 * 15);
            EXPECT_TRUE(won) << points;
            EXPECT_EQ(Finger()->GetComponent<SpriteRenderer>()->color().a, 0.0f) << "faded when the line was finished";
        }
}

TEST_F(TutorialTest, LineFinishedDuringTheFirstWaitFadesItAndStartsNoLoop) {
    Enter(GameMode::Combo, 1);
    Vec3 start = Finger()->transform()->position();
    // A flat stroke from x -2.2 to 2.2 at one height, drawn with no pause after Enter so that it
    // is finished before the finger sets off.
    ScriptedRound::DrawStroke(_runner->app(), {{-2.2f, -6.85f}, {2.2f, -6.85f}}, 80.0f);
    // The test below finds the finger looping 1.5 s after Enter, so the same time is enough here
    // for a wrongly started loop to show.
    Seconds(1.5);
    EXPECT_EQ(Finger()->GetComponent<SpriteRenderer>()->color().a, 0.0f);
    EXPECT_EQ(Finger()->transform()->position().x, start.x) << "the finger never moved";
    EXPECT_EQ(Finger()->transform()->position().y, start.y);
}

// A level that ends without a line (skipped, from the game screen or the need-help prompt) ends the
// lesson too: the finger once went on looping behind the won panel.
TEST_F(TutorialTest, EndingTheLevelWithoutALineFadesItAndStopsTheLoop) {
    for (GameMode mode : {GameMode::Combo, GameMode::Couple}) {
        Boot(1);
        Enter(mode, 1);
        SCOPED_TRACE(EnumNames<GameMode>::names[static_cast<int>(mode)]);
        Seconds(1.5);
        Transform* finger = Finger()->transform();
        // Without this the later checks would also pass for a loop that had never begun.
        ASSERT_TRUE(Tweens::IsTweening(finger)) << "the finger is looping before the skip";
        FindObjectOfType<SkipSystemPresenter>()->skipLevelButton()->Press();
        Seconds(3);
        EXPECT_EQ(Finger()->GetComponent<SpriteRenderer>()->color().a, 0.0f);
        EXPECT_EQ(Tutorial()->tutorialText()->color().a, 0.0f);
        EXPECT_FALSE(Tweens::IsTweening(finger)) << "the loop was stopped";
        EXPECT_FALSE(Tweens::IsTweening(Tutorial()->tutorialTextRect()->transform())) << "the pulse was stopped";
        // Two samples a second apart catch movement from any source, not just from a tween that
        // IsTweening reports.
        Vec3 at = finger->position();
        Seconds(1);
        EXPECT_EQ(finger->position().x, at.x);
        EXPECT_EQ(finger->position().y, at.y);
    }
}

class ModeCompletedTest : public AssistFixture {};

TEST_F(ModeCompletedTest, WinningTheLastCoupleLevelShowsThePanelInTheChosenSkin) {
    // Saved before the scene is entered, so that the panel finds Cat when it is shown; the
    // animation and picture addresses checked below depend on it.
    SkinManager::Instance()->SaveCharacterNumber(static_cast<int>(Skin::Cat));
    // Levels count from 1, so the number of levels is also the number of the last one. Storing it
    // and entering with -1 opens that level, which the assertion below confirms before the win.
    const int last = Game()->ArrayOfGameThemes()[static_cast<int>(GameMode::Couple)]->LevelCount();
    StoreProgress(GameMode::Couple, last);
    Enter(GameMode::Couple, -1);
    ASSERT_EQ(FindObjectOfType<LevelSystemModel>()->LevelNumber(), last);
    Game()->GameWon();
    EXPECT_TRUE(Game()->IsGameModeCompleted());
    // The win only sets the flag; the panel comes with the next load of the game scene. That load
    // also clears the flag, so a further one does not find it set.
    Seconds(3);
    Game()->EnterScene(kGameSceneIndex);
    ASSERT_TRUE(WaitForReload());
    EXPECT_FALSE(Game()->IsGameModeCompleted()) << "consumed";
    GameModeCompletedPresenter* panel = FindObjectOfType<GameModeCompletedPresenter>();
    EffectsPlayer* effects = FindObjectOfType<EffectsPlayer>();
    ASSERT_TRUE(effects && effects->clip());
    EXPECT_EQ(effects->clip()->name(), "mode_completed");
    EXPECT_FALSE(panel->canvas()->activeSelf()) << "it pops in 0.25 s after the sound";
    Seconds(0.5);
    EXPECT_TRUE(panel->canvas()->activeSelf());
    EXPECT_EQ(panel->middleText()->text(), "You completed Couple mode");
    EXPECT_EQ(panel->characterAnimator()->runtimeAnimatorController()->address(), "anim/winning/cat.json");
    const auto& pictures = FindObjectOfType<GameModeCompletedModel>()->imageObjects();
    // Mode values index the pictures, so Couple, value 1, must be the one active entry. The size
    // is asserted first because the loop indexes up to 7.
    ASSERT_EQ(pictures.size(), 8u);
    for (int m = 0; m < 8; ++m) EXPECT_EQ(pictures[m]->activeSelf(), m == 1) << m;
    GameObject* couple = pictures[1].Get();
    EXPECT_EQ(couple->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->sprite()->address(),
              "art/pets/cat_male_celebrate2.svg");
    EXPECT_EQ(couple->transform()->GetChild(1)->gameObject()->GetComponent<Image>()->sprite()->address(),
              "art/pets/cat_female_celebrate2.svg");
    panel->okButton()->Press();
    Seconds(0.5);
    EXPECT_FALSE(panel->canvas()->activeSelf());
}

// The congratulation fits its line for every mode's name: a second line once ran under the mode
// picture and hid the word "mode".
TEST_F(ModeCompletedTest, TheTextFitsOneLineForEveryMode) {
    Enter(GameMode::Combo, 1);
    Text* text = FindObjectOfType<GameModeCompletedPresenter>()->middleText();
    ASSERT_TRUE(text);
    const float width = text->gameObject()->GetComponent<RectTransform>()->sizeDelta().x;
    // An outline widens the text on both sides, hence twice its width in the comparison: an
    // outline of 2 adds 4 to the measured width.
    const int outline = text->outline() ? static_cast<int>(text->outlineWidth()) : 0;
    TTF_Font* font = FontCache::Get(text->fontStyle(), text->fontSize());
    ASSERT_TRUE(font);
    for (const char* mode : EnumNames<GameMode>::names) {
        std::string line = std::string("You completed ") + mode + " mode";
        int w = 0, h = 0;
        // TTF_SizeUTF8 measures without drawing and returns 0 on success, so each mode's name can
        // be tried without completing that mode.
        ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
        EXPECT_LE(w + 2 * outline, width) << line;
    }
}

TEST_F(ModeCompletedTest, AnEarlierLevelNeverShowsIt) {
    Enter(GameMode::Combo, -1);
    Game()->GameWon();
    EXPECT_FALSE(Game()->IsGameModeCompleted());
}

}  // namespace
}  // namespace hl::test
