#pragma once
// Sound effects of the creatures, by their index in the sound manager's effect list
// (content/audio/clips.json).
namespace hl {

struct CreatureSounds {
    static constexpr int _constWaspShoot = 9;
    static constexpr int _constSpiderBite = 10;
    static constexpr int _constSpiderDrop = 11;

    // Plays the effect through the sound manager; silent when there is none.
    static void Play(int effectIndex);
};

}  // namespace hl
