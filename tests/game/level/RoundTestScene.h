#pragma once
// A small game round for the progression, countdown and won/lost tests, built from the shipped
// round content: a clean engine, the preference store on a fresh file, the game manager with
// level lists made in code, the boot scene's skin and sound managers (scenes/boot_round.json),
// and a game scene (build index 2) of scenes/game_round.json. Loading the scene goes through the
// engine's real scene-loaded notification. There is no level world (no spawner): the models
// find none and only settle the level.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/EffectsPlayer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/level/GameWonLostModel.h"
#include "game/level/GameWonLostPresenter.h"
#include "game/level/LevelSystemModel.h"
#include "game/level/LevelTimerModel.h"
#include "game/level/LevelTimerPresenter.h"
#include "game/scenes/SceneContent.h"
#include "game/ui/SkinManager.h"
#include "game/ui/SoundManager.h"

namespace hl::test {

class RoundTestScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int kLevelCount = 12;

    void SetUp() override {
        ResetAll();
        Random::InitState(3);
        std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-round-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        ASSERT_TRUE(Preferences::Instance().Open(_folder / "preferences.json"));
        Preferences::Instance().DeleteAll();
        if (_beforeBoot) _beforeBoot();

        _gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        std::vector<GameThemeLevelsPtr> themes(8);
        for (auto& theme : themes) theme = MakeLevels(kLevelCount);
        _gameManager->SetArrayOfGameThemes(themes);
        _gameManager->SetActivatedGameTheme(themes[0]);
        ASSERT_TRUE(SpawnSceneContent("scenes/boot_round.json"));
        SceneManager::RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("Menu"); });
        SceneManager::RegisterScene(2, "Game", [this](Scene&) {
            SpawnSceneContent("scenes/game_round.json");
            if (_extraGameContent) _extraGameContent();
        });
        _sceneLoads = SceneManager::sceneLoaded().Subscribe([this](Scene&) { _loadCount++; });
        Frames(1);  // the managers start (the game manager resets LevelToEnter to -1)
    }
    void TearDown() override {
        _sceneLoads.Reset();
        ResetAll();
        Preferences::Instance().DeleteAll();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    static void ResetAll() {
        ResetEngineState();
        GameSeams::Reset();
    }

    // A level list of `count` levels (their addresses are never loaded: no spawner here).
    static GameThemeLevelsPtr MakeLevels(int count) {
        Json levels = Json::array();
        for (int i = 1; i <= count; ++i)
            levels.push_back("levels/test/L" + std::to_string(i) + ".json");
        return GameThemeLevels::FromJson({{"arrayOfAssetLevels", levels}}, "");
    }
    GameThemeLevelsPtr Theme(GameMode mode) const {
        return _gameManager->ArrayOfGameThemes()[static_cast<int>(mode)];
    }
    void ChooseMode(GameMode mode) {
        _gameManager->SetGameMode(mode);
        _gameManager->SetActivatedGameTheme(Theme(mode));
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunEngineFrame(kFrame);
    }
    // Frames until the condition holds; false when it did not within maxFrames.
    static bool FramesUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            RunEngineFrame(kFrame);
            if (condition()) return true;
        }
        return false;
    }
    // Loads the game scene and lets its components start.
    void EnterGameScene(int levelToEnter) {
        _gameManager->SetLevelToEnter(levelToEnter);
        SceneManager::LoadScene(2);
        Frames(2);
    }
    // Waits until the round reloaded the game scene (restart, Next); false when it did not.
    bool WaitForReload(int maxFrames = 30) {
        const int before = _loadCount;
        bool reloaded = FramesUntil([&] { return _loadCount > before; }, maxFrames);
        Frames(1);
        return reloaded;
    }

    static LevelSystemModel* Levels() { return FindObjectOfType<LevelSystemModel>(); }
    static LevelTimerModel* Timer() { return FindObjectOfType<LevelTimerModel>(); }
    static LevelTimerPresenter* TimerPresenter() { return FindObjectOfType<LevelTimerPresenter>(); }
    static GameWonLostPresenter* WonLostPresenter() {
        return FindObjectOfType<GameWonLostPresenter>();
    }
    // The first component T on a live object of this name (inactive ones too).
    template <typename T>
    static T* Named(const std::string& name) {
        for (T* c : FindObjectsOfType<T>(true))
            if (c->gameObject()->name() == name) return c;
        return nullptr;
    }
    // A live object of this name that carries any component (inactive ones too).
    static GameObject* Object(const std::string& name) {
        Component* c = Named<Component>(name);
        return c ? c->gameObject() : nullptr;
    }
    static std::string TextOf(const std::string& name) {
        Text* text = Named<Text>(name);
        return text ? text->text() : "<no " + name + ">";
    }

    static void StoreProgress(GameMode mode, int level) {
        SaveSystem::SaveValue(level, EncryptedPreferences::ProgressKey(static_cast<int>(mode)),
                              EncryptedPreferences::ProgressPassphrase());
    }
    static int StoredProgress(GameMode mode) {
        return SaveSystem::LoadValue(EncryptedPreferences::ProgressKey(static_cast<int>(mode)),
                                     EncryptedPreferences::ProgressPassphrase());
    }
    static bool HasProgress(GameMode mode) {
        return SaveSystem::IsThisGameHasGameSave(
            EncryptedPreferences::ProgressKey(static_cast<int>(mode)));
    }
    static EffectsPlayer* Effects() { return Named<EffectsPlayer>("Effects"); }

    std::filesystem::path _folder;
    GameManager* _gameManager = nullptr;
    std::function<void()> _beforeBoot;
    std::function<void()> _extraGameContent;
    Subscription _sceneLoads;
    int _loadCount = 0;
};

}  // namespace hl::test
