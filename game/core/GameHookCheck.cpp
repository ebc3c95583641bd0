/*
 * Logs one error for each hook still empty when the component starts, guarded by a flag that tests
 * can clear.
 */
#include "game/core/GameHookCheck.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameSeams.h"

namespace hl {

HL_REGISTER_COMPONENT(GameHookCheck);

namespace {
// Lives outside the component, so a new instance after a scene reload does not log the same hooks
// again.
bool gIsChecked = false;
}

void GameHookCheck::Reflect(TypeBuilder<GameHookCheck>&) {}

int GameHookCheck::LogUnconnectedHooks() {
    std::vector<std::string> names = GameSeams::Unconnected();
    for (const std::string& name : names)
        Log::Error("game hook \"" + name + "\" is not connected: what calls it does nothing");
    return static_cast<int>(names.size());
}

void GameHookCheck::ResetForTests() { gIsChecked = false; }

void GameHookCheck::Start() {
    if (gIsChecked) return;
    gIsChecked = true;
    LogUnconnectedHooks();
}

}  // namespace hl
