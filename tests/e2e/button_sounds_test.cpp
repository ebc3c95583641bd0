// Every button clicks: a tap on a menu button plays the click effect on the effects player, and
// every button in the shipped content is bound to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PlayerFinger.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/assets/ContentLoader.h"
#include "engine/audio/EffectsPlayer.h"
#include "engine/core/FindObjects.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/UIMenuScenePresenter.h"

namespace hl {
namespace {

// Drives the game inside this process with simulated touches and reads from the EffectsPlayer what
// sounded: a change in playCount tells that an effect was started, and the address of clip tells
// which. The last test starts no game. It walks the JSON of the shipped scenes and prefabs instead
// and collects the buttons whose onClick lacks the click.
EffectsPlayer* Effects() {
    for (EffectsPlayer* p : FindObjectsOfType<EffectsPlayer>(true)) return p;
    return nullptr;
}

TEST(ButtonSounds, ATapOnAModeButtonPlaysTheClickOnTheEffectsPlayer) {
    RegisterGameScenes();
    HeadlessRunner runner;
    ASSERT_TRUE(runner.ok()) << runner.error();
    runner.Boot(kBootSceneIndex);
    // Waits at most 600 frames. The assert matters because the presenter is looked up again below
    // and used without a null check.
    ASSERT_TRUE(runner.AdvanceUntil([] { return FindObjectOfType<UIMenuScenePresenter>(); }, 600));
    runner.AdvanceFrames(30);  // the loading canvas goes away
    EffectsPlayer* effects = Effects();
    ASSERT_NE(effects, nullptr);
    // Taken just before the tap, so effects played during the start do not count.
    const int before = effects->playCount();

    Button* combo = FindObjectOfType<UIMenuScenePresenter>()->arrayOfButtons()[0].Get();
    ASSERT_NE(combo, nullptr);
    auto point = ScreenCentreOf(combo->gameObject());
    ASSERT_TRUE(point);
    runner.TouchDown(*point);
    // Press and release get frames of their own, so the game meets one after the other and not
    // both at once.
    runner.AdvanceFrames(2);
    runner.TouchUp(*point);
    runner.AdvanceFrames(2);

    EXPECT_EQ(effects->playCount(), before + 1);
    ASSERT_TRUE(effects->clip());
    EXPECT_EQ(effects->clip()->address(), "audio/button.wav");
}

// The line's end and the bees' stings play their effects through the effects player: a short
// line far from the pet, then the swarm.
TEST(ButtonSounds, TheLineEndAndAStingPlayTheirEffects) {
    RegisterGameScenes();
    HeadlessRunner runner;
    ASSERT_TRUE(runner.ok()) << runner.error();
    runner.Boot(kBootSceneIndex);
    ASSERT_TRUE(runner.AdvanceUntil([] { return e2e::FindActive("Home Screen") != nullptr; }, 900));
    runner.AdvanceSeconds(0.5);
    e2e::Tap(runner, "Mode Button Combo");
    ASSERT_TRUE(runner.AdvanceUntil([] { return e2e::FindActive("In-Game Canvas") != nullptr; }, 600));
    runner.AdvanceSeconds(1);
    EffectsPlayer* effects = Effects();
    ASSERT_NE(effects, nullptr);

    e2e::Draw(runner, "4,8 4.5,8.5");
    // No frame is advanced after Draw, so the effect of the line's end must have started by the
    // time Draw returns.
    ASSERT_TRUE(effects->clip());
    EXPECT_EQ(effects->clip()->address(), "audio/line_finished.wav");
    std::vector<std::string> played;
    // Read after the line's own effect, which therefore stays out of the list below.
    int count = effects->playCount();
    // Steps one frame at a time for 720 frames, because clip shows a single effect. Two effects
    // started within the same frame give one entry, the clip set at that moment.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        runner.AdvanceFrames(1);
        if (effects->playCount() == count) continue;
        count = effects->playCount();
        played.push_back(effects->clip()->address());
    }
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "audio/bee_sting.wav") << ::testing::PrintToString(played);
}

// A button without the click would be silent; content authors add it with every new button.
TEST(ButtonSounds, EveryButtonInTheShippedContentPlaysTheClick) {
    namespace fs = std::filesystem;
    const fs::path content = ContentLoader::ContentDir();
    int buttons = 0;
    std::vector<std::string> silent;
    // A std::function captured by reference lets the lambda call itself by name for the children.
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& o, const std::string& where) {
            if (!o.is_object()) return;
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                if (c.value("type", "") != "Button") continue;
                ++buttons;
                bool clicks = false;
                // One matching call anywhere in the list is enough. The default of -1 keeps a call
                // without an argument from passing as argument 0.
                for (const auto& call : c.value("onClick", nlohmann::json::array()))
                    clicks |= call.value("call", "") == "PlayAudio.PlaySFX" &&
                              call.value("arg", -1) == 0;
                if (!clicks) silent.push_back(where + " \"" + o.value("name", "") + "\"");
            }
            for (const auto& child : o.value("children", nlohmann::json::array()))
                walk(child, where);
        };
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            walk(nlohmann::json::parse(in), fs::relative(entry.path(), content).string());
        }
    }
    // Guards against a walk that finds nothing: with no buttons seen, the silent list would be
    // empty and the test would pass.
    EXPECT_GT(buttons, 15);
    EXPECT_TRUE(silent.empty()) << "buttons without the click: " << ::testing::PrintToString(silent);
}

}  // namespace
}  // namespace hl
