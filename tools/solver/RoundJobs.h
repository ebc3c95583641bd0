#pragma once
// What a solver worker does with a job: {"job": "survey", "mode", "level", "address"} surveys a
// level; {"job": "play", "mode", "level", "seed", "stroke", "seconds"} plays one headless round
// through the input layer, as `hivelark --headless --mode ... --stroke ...` does.
#include "engine/assets/FieldCodec.h"

namespace hl::solver {

Json RunJob(const Json& job);

}  // namespace hl::solver
