#pragma once
// The shipped menu scene content over a game manager whose mode lists are made by the test
// (mode 0 has 20 levels, mode 1 none, the others 12), with the skin and sound managers of the
// boot scene and preferences in a fresh folder. The game scene is a marker object.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/FindObjects.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/core/LevelProgress.h"
#include "game/scenes/SceneContent.h"
#include "game/ui/SkinManager.h"

namespace hl::test {

class MenuTestScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int kLongMode = 0;   // 20 levels
    static constexpr int kEmptyMode = 1;  // no levels yet

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-menu-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        StartApp(true);
    }
    void TearDown() override {
        Tweens::KillAll(false);
        ResetEngineState();
        GameSeams::Reset();
        Preferences::Instance().DeleteAll();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // A start of the app on the same preferences file; the menu scene is the active scene.
    void StartApp(bool freshPreferences = false) {
        Tweens::KillAll(false);
        ResetEngineState();
        GameSeams::Reset();
        ASSERT_TRUE(Preferences::Instance().Open(_folder / "preferences.json"));
        if (freshPreferences) Preferences::Instance().DeleteAll();
        SceneManager::RegisterScene(1, "Menu", [](Scene&) {
            ASSERT_TRUE(SpawnSceneContent("scenes/menu_ui.json"));
        });
        SceneManager::RegisterScene(2, "Game", [](Scene&) { GameObject::Create("GameMarker"); });
        GameObject* managers = GameObject::Create("Managers");
        GameObject::DontDestroyOnLoad(managers);
        _gameManager = managers->AddComponent<GameManager>();
        std::vector<GameThemeLevelsPtr> themes(8);
        for (int mode = 0; mode < 8; ++mode)
            themes[mode] = MakeLevels(mode == kLongMode ? 20 : mode == kEmptyMode ? 0 : 12);
        _gameManager->SetArrayOfGameThemes(themes);
        ASSERT_TRUE(SpawnSceneContent("scenes/boot_round.json"));  // the skin and sound managers
        Frames(1);
    }

    // Enters the menu scene as the game's back button does: from the game scene, with mode's
    // list active.
    void ComeBackFromGame(int mode) {
        _gameManager->SetGameMode(static_cast<GameMode>(mode));
        _gameManager->SetActivatedGameTheme(_gameManager->ArrayOfGameThemes()[mode]);
        _gameManager->SetIsComingFromGameScene(true);
        EnterMenu();
    }
    void EnterMenu() {
        SceneManager::LoadScene(1);
        Frames(2);  // switch, then Start
    }

    static GameThemeLevelsPtr MakeLevels(int count) {
        Json levels = Json::array();
        for (int i = 1; i <= count; ++i) levels.push_back("levels/test/L" + std::to_string(i) + ".json");
        return GameThemeLevels::FromJson({{"arrayOfAssetLevels", levels}}, "");
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunEngineFrame(kFrame);
    }
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    static GameObject* FindIn(Transform* node, const std::string& name) {
        if (node->gameObject()->name() == name) return node->gameObject();
        for (Transform* child : node->children())
            if (GameObject* found = FindIn(child, name)) return found;
        return nullptr;
    }
    // Any object of the open scenes by name, active or not.
    static GameObject* Find(const std::string& name) {
        for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()})
            for (GameObject* root : scene->rootObjects())
                if (GameObject* found = FindIn(root->transform(), name)) return found;
        return nullptr;
    }
    template <typename T>
    static T* Get(const std::string& name) {
        GameObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool IsActive(const std::string& name) {
        GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }

    std::filesystem::path _folder;
    GameManager* _gameManager = nullptr;
};

}  // namespace hl::test
