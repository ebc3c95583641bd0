/*
 * Pairs each output file name with the function that renders it, and turns one such pair into a
 * finished clip by rendering, naming, trimming effects and scaling, in that order.
 */
#include "ClipCatalog.h"

#include "ClipMastering.h"
#include "clips/ClipFamilies.h"

namespace hivelark::synth {

const std::vector<ClipRecipe>& ClipCatalog::Recipes() {
    // Built on the first call; later calls return the same list, so the reference stays valid.
    static const std::vector<ClipRecipe> recipes = {
        {"button.wav", RenderButtonClip},
        {"line_finished.wav", RenderLineFinishedClip},
        {"mode_completed.wav", RenderModeCompletedClip},
        {"level_won.wav", RenderLevelWonClip},
        {"level_lost.wav", RenderLevelLostClip},
        {"bee_sting.wav", RenderBeeStingClip},
        {"hazard_hit.wav", RenderHazardHitClip},
        {"explosion.wav", RenderExplosionClip},
        {"poison_splash.wav", RenderPoisonSplashClip},
        {"wasp_shoot.wav", RenderWaspShootClip},
        {"spider_bite.wav", RenderSpiderBiteClip},
        {"spider_drop.wav", RenderSpiderDropClip},
        {"crocodile_snap.wav", RenderCrocodileSnapClip},
        {"beetle_lift.wav", RenderBeetleLiftClip},
        {"music_menu.wav", RenderMenuMusic},
        {"music_game.wav", RenderGameMusic},
    };
    return recipes;
}

double ClipCatalog::RenderMastered(const ClipRecipe& recipe, Clip& clip) {
    clip = recipe.render();
    clip.fileName = recipe.fileName;
    // Trimming comes before normalising because the fade and the new length change the measured
    // loudness. Music skips it, since cutting its end would move the loop point.
    if (clip.kind == ClipKind::Effect) ClipMastering::FinishEffect(clip);
    return ClipMastering::Normalise(clip);
}

}  // namespace hivelark::synth
