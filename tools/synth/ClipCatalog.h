#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Clip.h"

namespace hivelark::synth {

struct ClipRecipe {
    std::string fileName;
    std::function<Clip()> render;
};

// Every clip the game loads, in the order of content/audio/clips.json (effects, then music).
class ClipCatalog {
public:
    static const std::vector<ClipRecipe>& Recipes();

    // Renders a clip and masters it (effects trimmed, loudness matched, peaks capped).
    // Returns the gain that mastering applied.
    static double RenderMastered(const ClipRecipe& recipe, Clip& clip);
};

}  // namespace hivelark::synth
