/*
 * Turns a scene load into a playable level and keeps the stored progress in step with wins, skips
 * and steps back. Awake listens for loaded scenes; EnterLevel then finds the spawner and its
 * helpers, settles theme and number, and hands both to them. The level number is 1-based
 * throughout and is shared by spawning, saving and the label. Restart, skip and step back change
 * the number or the progress first and then load the game scene, which brings control back to
 * EnterLevel.
 */
#include "game/level/LevelSystemModel.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/core/LevelProgress.h"
#include "game/level/BeeAmountManager.h"
#include "game/level/CharacterInGameManager.h"
#include "game/level/LevelSystemPresenter.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(LevelSystemModel);

namespace {

constexpr int _constBootSceneIndex = 0;
constexpr const char* _constScreenshotNames[] = {"/Spring_Level{0}.png", "/Autumn_Level{0}.png",
                                                 "/Winter_Level{0}.png", "/Castle_Level{0}.png",
                                                 "/Couple_Level{0}.png"};

// The model whose level name the spawner's seam writes (the newest game scene's).
const LevelSystemModel* seamOwner = nullptr;

// Fills the first "{0}" only: "/Spring_Level{0}.png" with 7 becomes "/Spring_Level7.png". A
// pattern without the slot comes back unchanged.
std::string FormatLevel(std::string pattern, int level) {
    const std::string slot = "{0}";
    auto at = pattern.find(slot);
    if (at != std::string::npos) pattern.replace(at, slot.size(), std::to_string(level));
    return pattern;
}

}  // namespace

void LevelSystemModel::Reflect(TypeBuilder<LevelSystemModel>& t) {
    t.Field("_levelSystemPresenter", &LevelSystemModel::_levelSystemPresenter)
        .Field("_spawnerManager", &LevelSystemModel::_spawnerManager)
        .Field("_characterInGameManager", &LevelSystemModel::_characterInGameManager)
        .Field("_beeAmountManager", &LevelSystemModel::_beeAmountManager);
}

void LevelSystemModel::Awake() {
    _subscriptions.Add(SceneManager::sceneLoaded(), [this](Scene& scene) { OnSceneLoaded(scene); });
    // The spawner names the level it has loaded (the hint picture is found by that name).
    GameSeams::setLevelName = [this](const std::string& name) { SetLevelName(name); };
    // The seam holds a lambda that captures this model, so the owner is remembered to let
    // OnDestroy tell whether the seam is still its own.
    seamOwner = this;
}

void LevelSystemModel::OnDestroy() {
    _subscriptions.Clear();
    // A newer model may have taken the seam before this one is destroyed. Clearing it then would
    // cut off the newer model, while leaving an owned one set would keep a call into a destroyed
    // object.
    if (seamOwner != this) return;
    GameSeams::setLevelName = nullptr;
    seamOwner = nullptr;
}

// References that are already set are kept, so the search runs only for those still empty. One
// that is not found stays empty, and EnterLevel skips the step that needs it.
void LevelSystemModel::FindSceneReferences() {
    // The spawner and its helpers sit in the world part of the game scene, another content file.
    if (!_spawnerManager) _spawnerManager.Reset(FindObjectOfType<SpawnerManager>());
    if (!_beeAmountManager) _beeAmountManager.Reset(FindObjectOfType<BeeAmountManager>());
    if (!_characterInGameManager)
        _characterInGameManager.Reset(FindObjectOfType<CharacterInGameManager>());
}

void LevelSystemModel::OnSceneLoaded(Scene& scene) {
    if (scene.buildIndex() == _constBootSceneIndex) return;
    EnterLevel();
}

void LevelSystemModel::EnterLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        Log::Error("level: no game manager; the level cannot be chosen");
        return;
    }
    FindSceneReferences();
    // The pets must be in place before SpawnLevel, since the spawner instantiates them as
    // templates when the level has loaded.
    if (_spawnerManager && _characterInGameManager)
        _spawnerManager->ChangeCharacters(_characterInGameManager->GetMaleCharacter(),
                                          _characterInGameManager->GetFemaleCharacter());

    _levelThemeData = gm->ActivatedGameTheme();
    if (!_levelThemeData) {
        // Entered without the mode menu (a direct start of the game scene): the chosen mode's list.
        auto mode = static_cast<std::size_t>(gm->GameMode());
        // The unsigned index makes this one comparison enough: a negative mode would turn into a
        // huge number and be turned down as well.
        if (mode < gm->ArrayOfGameThemes().size()) {
            _levelThemeData = gm->ArrayOfGameThemes()[mode];
            gm->SetActivatedGameTheme(_levelThemeData);
        }
    }
    const int count = LevelCount();
    if (count == 0) {
        Log::Error("level: the chosen mode has no levels");
        return;
    }

    const int toEnter = gm->LevelToEnter();
    // With LevelToEnter at -1 and a stored level of 6, level 6 is played; with LevelToEnter at 3,
    // level 3 is played and the stored 6 is left alone.
    _level = toEnter == -1 ? LoadLevel() : toEnter;
    if (_level < 1 || _level > count) {
        // Levels may have been removed from the content since the progress was stored.
        Log::Warning("level: level " + std::to_string(_level) + " does not exist; playing level " +
                     std::to_string(std::clamp(_level, 1, count)));
        // A stored 120 in a mode of 100 levels plays 100. The count is at least 1 here, which
        // std::clamp needs for a valid range.
        _level = std::clamp(_level, 1, count);
    }

    // Kept apart from _level, which IncrementAndSaveCurrentLevel moves on while the old level is
    // still on screen.
    _spawnedLevel = _level;
    if (_beeAmountManager) _beeAmountManager->CalculateTotalAmountOfBees(_level);
    if (_spawnerManager)
        _spawnerManager->SpawnLevel(_levelThemeData->arrayOfAssetLevels[_level - 1]);
    UpdateUI();

    // A level picked in the level list is followed by the next one on Next.
    if (toEnter != -1) gm->SetLevelToEnter(std::clamp(toEnter + 1, 1, count));
}

int LevelSystemModel::ModeIndex() const {
    return LevelProgress::ModeIndexOf(_levelThemeData);
}

int LevelSystemModel::LevelCount() const {
    return _levelThemeData ? _levelThemeData->LevelCount() : 0;
}

int LevelSystemModel::LoadLevel() const {
    return LevelProgress::Load(ModeIndex(), LevelCount());
}

void LevelSystemModel::SaveLevel() const {
    LevelProgress::Save(ModeIndex(), _level);
}

// Compares the played level with the stored one. With 5 stored, winning 5 stores 6, while winning
// 3 stores nothing. The completed flag looks at the stored level alone, and it is set before the
// progress moves, so reaching the last level does not set it, only a win once that level is
// stored.
void LevelSystemModel::IncrementAndSaveCurrentLevel() {
    const int count = LevelCount();
    const int stored = LoadLevel();
    if (stored == count)
        if (GameManager* gm = GameManager::Instance()) gm->SetIsGameModeCompleted(true);
    // Replaying an older level never moves the progress.
    if (stored == _level) {
        // On the last level the clamp holds the number where it is. The inner max keeps the upper
        // bound from falling below 1 for an empty mode.
        _level = std::clamp(stored + 1, 1, std::max(count, 1));
        SaveLevel();
    }
}

// LevelToEnter has to be written back: after entering a picked level 4 it already points at 5, and
// the reload would play that one.
void LevelSystemModel::RestartCurrentLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetLevelToEnter(_level);
    gm->EnterScene(_constGameSceneIndex);
}

void LevelSystemModel::SkipLevel() {
    IncrementAndSaveCurrentLevel();
    if (GameManager* gm = GameManager::Instance()) gm->EnterScene(_constGameSceneIndex);
}

// Unlike a win, this can lower the stored progress, as it saves without comparing. Level 1 stays
// at 1. The save comes before the scene change so that the stored value is already the new one
// when the scene loads.
void LevelSystemModel::DecrementLevel() {
    _level = std::clamp(_level - 1, 1, std::max(LevelCount(), 1));
    SaveLevel();
    if (GameManager* gm = GameManager::Instance()) gm->EnterSceneAsync(_constGameSceneIndex);
}

// Themes and names are paired by position, so the order of the testing themes has to match the
// name table. The shorter of the two lengths bounds the search, and a theme outside it gets no
// name.
std::optional<std::string> LevelSystemModel::GetLevelNameForScreenshot() const {
    GameManager* gm = GameManager::Instance();
    if (!gm || !_levelThemeData) return std::nullopt;
    const auto& themes = gm->ArrayOfTestingThemes();
    const std::size_t count =
        std::min<std::size_t>(themes.size(), std::size(_constScreenshotNames));
    for (std::size_t i = 0; i < count; ++i)
        if (themes[i] == _levelThemeData) return FormatLevel(_constScreenshotNames[i], _level);
    return std::nullopt;
}

void LevelSystemModel::UpdateUI() {
    if (LevelSystemPresenter* presenter = _levelSystemPresenter.Get())
        presenter->UpdateLevelTextOnUI(_level);
}

}  // namespace hl
