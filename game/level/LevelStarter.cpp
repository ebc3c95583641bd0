/*
 * Settles one level on Start and has it spawned. The activated theme is taken, or the first in the
 * manager's list when none is activated; its level number is brought into range, and the bee count
 * and pets are handed over before SpawnLevel, because the spawner copies its pet templates while
 * it fills the level.
 */
#include "game/level/LevelStarter.h"

#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/level/BeeAmountManager.h"
#include "game/level/CharacterInGameManager.h"
#include "game/level/SpawnerManager.h"

namespace hl {

HL_REGISTER_COMPONENT(LevelStarter);

void LevelStarter::Reflect(TypeBuilder<LevelStarter>& t) {
    t.Field("_spawnerManager", &LevelStarter::_spawnerManager)
        .Field("_beeAmountManager", &LevelStarter::_beeAmountManager)
        .Field("_characterInGameManager", &LevelStarter::_characterInGameManager);
}

void LevelStarter::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !_spawnerManager) return;
    GameThemeLevelsPtr theme = gm->ActivatedGameTheme();
    if (!theme && !gm->ArrayOfGameThemes().empty()) theme = gm->ArrayOfGameThemes().front();
    if (!theme || theme->LevelCount() == 0) {
        Log::Error("game scene: the chosen mode has no levels");
        return;
    }
    _levelNumber = gm->LevelToEnter() > 0 ? gm->LevelToEnter() : 1;
    // A number past the end becomes the last level, so 12 in a theme of 10 plays 10 and the index
    // below stays inside the array.
    if (_levelNumber > theme->LevelCount()) _levelNumber = theme->LevelCount();
    if (_beeAmountManager) _beeAmountManager->CalculateTotalAmountOfBees(_levelNumber);
    if (_characterInGameManager)
        _spawnerManager->ChangeCharacters(_characterInGameManager->GetMaleCharacter(),
                                          _characterInGameManager->GetFemaleCharacter());
    _spawnerManager->SpawnLevel(theme->arrayOfAssetLevels[_levelNumber - 1]);
}

}  // namespace hl
