/*
 * Connects a mode's level list to its stored progress: the list gives the mode index, the index
 * gives the preference key, and SaveSystem reads or writes the number under that key. An empty key
 * stands for an unknown mode in both directions.
 */
#include "game/core/LevelProgress.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameManager.h"

namespace hl {

int LevelProgress::ModeIndexOf(const GameThemeLevelsPtr& levels) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !levels) return -1;
    const auto& themes = gm->ArrayOfGameThemes();
    for (std::size_t i = 0; i < themes.size(); ++i)
        if (themes[i] == levels) return static_cast<int>(i);
    return -1;
}

int LevelProgress::Load(int modeIndex, int levelCount) {
    std::string_view key = EncryptedPreferences::ProgressKey(modeIndex);
    // The level count is tested before the clamp below, because std::clamp is undefined when its
    // upper bound is under 1.
    if (key.empty() || levelCount < 1 || !SaveSystem::IsThisGameHasGameSave(key)) return 1;
    const int stored = SaveSystem::LoadValue(key, EncryptedPreferences::ProgressPassphrase());
    // With 12 levels a stored 15 becomes 12 and a stored 0 becomes 1. Only the returned value is
    // corrected; the store keeps the old one.
    const int level = std::clamp(stored, 1, levelCount);
    if (level != stored)
        Log::Warning("level progress: the stored level " + std::to_string(stored) + " of " +
                     std::string(key) + " is outside 1.." + std::to_string(levelCount) +
                     "; using " + std::to_string(level));
    return level;
}

void LevelProgress::Save(int modeIndex, int level) {
    std::string_view key = EncryptedPreferences::ProgressKey(modeIndex);
    if (key.empty()) return;
    SaveSystem::SaveValue(level, key, EncryptedPreferences::ProgressPassphrase());
}

}  // namespace hl
