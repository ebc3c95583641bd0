/*
 * Exposes the three level-extra flags to the content system under their member names and registers
 * the component type with it.
 */
#include "game/core/LevelData.h"

#include "engine/assets/ComponentRegistry.h"

namespace hl {

void LevelData::Reflect(TypeBuilder<LevelData>& t) {
    t.Field("_queenBeeIncluded", &LevelData::_queenBeeIncluded)
        .Field("_waspIncluded", &LevelData::_waspIncluded)
        .Field("_inLoveIncluded", &LevelData::_inLoveIncluded);
}

HL_REGISTER_COMPONENT(LevelData);

}  // namespace hl
