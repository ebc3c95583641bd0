// A new player's first steps through the menus, played headless with real touches: choosing
// the Tiger skin, seeing it on the home screen and in play after a restart, entering level 3
// from the level list and finding level 4 open after winning it, with a click on every tap.
#include <gtest/gtest.h>

#include <filesystem>

#include "RoundFixture.h"
#include "PlayerFinger.h"
#include "TempFolder.h"
#include "engine/audio/EffectsPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animator.h"
#include "game/core/GameManager.h"
#include "game/ui/HomeUIManager.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelUIManager.h"
#include "game/ui/SkinManager.h"

namespace hl {
namespace {

// The Combo level 3 shield of the level tests: a round arch over the pet.
const char* kLevel3Shield =
    "-2.40,-6.85 -2.28,-5.91 -1.94,-5.06 -1.41,-4.38 -0.74,-3.95 0.00,-3.80 0.74,-3.95 "
    "1.41,-4.38 1.94,-5.06 2.28,-5.91 2.40,-6.85";
// Eleven points from foot to foot, with the feet at x = -2.20 and 2.20 and the top at y = -4.20,
// so this arch is a little narrower and lower than the level 3 one.
const char* kLevel1Shield =
    "-2.20,-6.85 -2.09,-6.03 -1.78,-5.29 -1.29,-4.71 -0.68,-4.33 0.00,-4.20 0.68,-4.33 "
    "1.29,-4.71 1.78,-5.29 2.09,-6.03 2.20,-6.85";
// The level 1 arch moved 1.67 to the right at the same heights: the left foot goes from -2.20 to
// -0.53 and the top from 0.00 to 1.67.
const char* kLevel2Shield =
    "-0.53,-6.85 -0.42,-6.03 -0.11,-5.29 0.38,-4.71 0.99,-4.33 1.67,-4.20 2.35,-4.33 "
    "2.96,-4.71 3.45,-5.29 3.76,-6.03 3.87,-6.85";

using e2e::Draw;
using e2e::Tap;
// The tests take a null result to mean "not on the screen now", so a wait for an object to come or
// go can poll this. Where a result is used straight away, an earlier wait must have brought that
// object up.
GameObject* Find(const std::string& name) { return e2e::FindActive(name); }
GameObject* FindUnder(Transform* node, const std::string& name) {
    return e2e::FindActiveUnder(node, name);
}

// Takes the play count of the player that holds the button sound, or 0 when none does. The count
// is assigned, not summed, so with several such players the last one found decides. Compare two
// readings rather than trusting one number.
int Clicks() {
    int clicks = 0;
    for (EffectsPlayer* p : FindObjectsOfType<EffectsPlayer>(true))
        if (p->clip() && p->clip()->address() == "audio/button.wav") clicks = p->playCount();
    return clicks;
}

// Every runner a test starts gets the same data folder, so a second Start() in one test acts as a
// restart of the game by the same player.
class MenuJourney : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameScenes(); }
    // Returns with the home screen up and half a second more played. The checks are EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value; after a failed
    // start the test therefore still gets its runner and goes on.
    std::unique_ptr<HeadlessRunner> Start() {
        HeadlessRunner::Config config;
        config.dataDir = _dataFolder.String();
        auto runner = std::make_unique<HeadlessRunner>(config);
        EXPECT_TRUE(runner->ok()) << runner->error();
        runner->Boot(kBootSceneIndex);
        EXPECT_TRUE(runner->AdvanceUntil([] { return Find("Home Screen") != nullptr; }, 900));
        runner->AdvanceSeconds(0.5);
        return runner;
    }
    // Reads a button's state from its object's name: "Level Button Current(Clone)" gives
    // "Current". The answers "no list" and "none" (no button for this level, or a name without any
    // of the three words) match no expected kind, so a comparison fails with a readable reason.
    std::string KindOfLevelButton(int level) {
        LevelUIManager* list = FindObjectOfType<LevelUIManager>();
        if (!list) return "no list";
        for (Transform* child : list->levelContentRect()->transform()->children()) {
            LevelButton* b = child->gameObject()->GetComponent<LevelButton>();
            if (!b || b->LevelIndex() != level) continue;
            const std::string& name = child->gameObject()->name();
            for (const char* kind : {"Completed", "Current", "Locked"})
                if (name.find(kind) != std::string::npos) return kind;
        }
        return "none";
    }
    // From the won screen: Next, then the in-game back button, to the level list.
    void NextThenBackToTheLevelList(HeadlessRunner& runner) {
        Tap(runner, "Next Button");
        // Waiting for the won panel to be gone as well keeps this from ending while the won screen
        // is still up. A failed ASSERT leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(runner.AdvanceUntil([] { return Find("In-Game Canvas") && !Find("Won Panel"); }, 600));
        runner.AdvanceSeconds(1);
        Tap(runner, "Back Button");
        ASSERT_TRUE(runner.AdvanceUntil([] { return Find("Level Canvas") != nullptr; }, 600));
        runner.AdvanceSeconds(1.5);
    }
    // A member of the fixture, so it outlives the runners, which are locals of the test body.
    test::TempFolder _dataFolder{"journey"};
};

TEST_F(MenuJourney, TigerOnTheHomeScreenAndInPlayThenLevelThreeFromTheListOpensLevelFour) {
    {
        // This runner ends with the block, before the second one starts on the same folder.
        auto runner = Start();
        // Read after the start, so the difference below counts the three taps: Skins, Tiger and
        // Back.
        const int clicksBefore = Clicks();
        Tap(*runner, "Skins Button");
        runner->AdvanceSeconds(1.2);  // the shelves arrive
        Tap(*runner, "Skin Button Tiger");
        EXPECT_EQ(SkinManager::Instance()->Skin(), Skin::Tiger);
        Tap(*runner, "Back Button");
        runner->AdvanceSeconds(1.5);
        EXPECT_EQ(Find("Skin Canvas"), nullptr) << "the panel has slid out";
        EXPECT_EQ(Clicks(), clicksBefore + 3) << "every tap clicks";
        EXPECT_EQ(Find("Pet")->GetComponent<Image>()->sprite()->address(),
                  "art/pets/tiger_male_idle.svg");
    }

    // Restart: Tiger everywhere. Win levels 1 and 2 of Combo (the mode button's way in).
    auto runner = Start();
    // No skin is chosen in this run; the picture has to follow the choice made before the restart.
    EXPECT_EQ(Find("Pet")->GetComponent<Image>()->sprite()->address(), "art/pets/tiger_male_idle.svg");
    // The object keeps "Doge" in its name whatever the skin; the caption's text is what changes.
    EXPECT_EQ(FindUnder(Find("Mode Button Couple Doge")->transform(), "Caption")
                  ->GetComponent<Text>()->text(), "Couple Tiger");
    // With -1 no level is named and the stored progress decides: this call plays level 1, and its
    // win makes the next call play level 2.
    e2e::RoundOutcome first = e2e::PlayRoundIn(*runner, GameMode::Combo, -1, kLevel1Shield);
    ASSERT_EQ(first.outcome, "won") << first.error;
    EXPECT_NE(first.report["pets"][0]["name"].get<std::string>().find("Tiger"), std::string::npos);
    e2e::RoundOutcome second = e2e::PlayRoundIn(*runner, GameMode::Combo, -1, kLevel2Shield);
    ASSERT_EQ(second.outcome, "won") << second.error;
    EXPECT_EQ(second.report["savedLevel"], 3);

    // Level 3 from the list: Next, then the in-game back button.
    runner->AdvanceSeconds(4);  // the won screen pops in
    ASSERT_NO_FATAL_FAILURE(NextThenBackToTheLevelList(*runner));
    EXPECT_EQ(KindOfLevelButton(2), "Completed");
    EXPECT_EQ(KindOfLevelButton(3), "Current");
    EXPECT_EQ(KindOfLevelButton(4), "Locked");
    Tap(*runner, "Level Button Current(Clone)");
    ASSERT_TRUE(runner->AdvanceUntil([] { return Find("In-Game Canvas") != nullptr; }, 600));
    runner->AdvanceSeconds(1);
    Draw(*runner, kLevel3Shield);
    // Up to 1200 frames, since the whole countdown has to run out before the panel comes.
    ASSERT_TRUE(runner->AdvanceUntil([] { return Find("Won Panel") != nullptr; }, 60 * 20))
        << "level 3 is won";
    runner->AdvanceSeconds(2);
    Animator* wonPet = Find("Celebrating Pet")->GetComponent<Animator>();
    EXPECT_NE(wonPet->runtimeAnimatorController()->address().find("tiger"), std::string::npos);
    EXPECT_EQ(Find("Ribbon Title")->GetComponent<Text>()->text(), "Level 3 complete!");

    ASSERT_NO_FATAL_FAILURE(NextThenBackToTheLevelList(*runner));
    EXPECT_EQ(KindOfLevelButton(3), "Completed");
    EXPECT_EQ(KindOfLevelButton(4), "Current");
}

}  // namespace
}  // namespace hl
