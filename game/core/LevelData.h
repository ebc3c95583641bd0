#pragma once
// Extras of a level, on the level object's direct child tagged "LevelData". A level without that
// child has none of them (no queen bee, no wasp, one pet).
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class LevelData : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelData>& t);

    // A queen bee flies out of every hive; hives are drawn bigger.
    bool QueenBeeIncluded() const { return _queenBeeIncluded; }
    // A wasp-type bee starts at every hive; hives are drawn bigger.
    bool WaspIncluded() const { return _waspIncluded; }
    // A second pet waits at a "FemaleFrog SpawnPoint" (Couple levels).
    bool InLoveIncluded() const { return _inLoveIncluded; }

private:
    bool _queenBeeIncluded = false;
    bool _waspIncluded = false;
    bool _inLoveIncluded = false;
};

}  // namespace hl
