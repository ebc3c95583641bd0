#pragma once
// Start-up check of the game scene: logs an error naming every game hook (GameSeams) that is
// still unconnected once the boot, menu and game scene components have connected theirs. Runs
// once per run of the program.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class GameHookCheck : public Behaviour {
public:
    static void Reflect(TypeBuilder<GameHookCheck>& t);
    // Logs the unconnected hooks; returns how many there were.
    static int LogUnconnectedHooks();
    // Forgets that the check ran (tests).
    static void ResetForTests();

    void Start() override;
};

}  // namespace hl
