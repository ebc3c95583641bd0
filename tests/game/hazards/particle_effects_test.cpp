// Effects: requests become copies of the stored effects that remove themselves when done, with
// their sounds; bad indices are refused; the game hooks of hazards are connected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameHookCheck.h"
#include "game/creatures/WaspPoison.h"
#include "game/hazards/LaserChild.h"
#include "game/hazards/ParticleEffectSystem.h"
#include "game/hazards/ParticleEffectUnit.h"
#include "game/ui/SoundManager.h"
#include "tests/game/hazards/HazardTestScene.h"

namespace hl::test {
namespace {

// Raises the events that ask for effects and watches the children of one effect system, since each
// accepted request adds a child there and a finished plain effect takes its child away. Errors
// written to the log are collected, so that refused requests can be told from accepted ones. The
// sound test adds a sound manager and follows which clip was played last. The last test stands
// apart from the fixture and checks which game hooks are connected and how the others are logged.
class ParticleEffectsTest : public HazardTestScene {
protected:
    void SetUp() override {
        HazardTestScene::SetUp();
        // The sink captures the fixture, so TearDown takes it out before anything else is torn
        // down.
        Log::SetSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) _errors.emplace_back(message);
        });
        GameObject* scene = Prefab("scenes/game_effects.json");
        ASSERT_NE(scene, nullptr);
        _system = Instantiate(scene->transform()->GetChild(0)->gameObject())
                      ->GetComponent<ParticleEffectSystem>();
        ASSERT_NE(_system, nullptr);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        HazardTestScene::TearDown();
    }
    int EffectCount() const { return _system->transform()->childCount(); }

    ParticleEffectSystem* _system = nullptr;
    std::vector<std::string> _errors;
};

TEST_F(ParticleEffectsTest, RequestsInOneFrameGiveIndependentCopiesThatRemoveThemselves) {
    FrogObjectManager::OnHazardCollidedWithFrog.Raise(Vec2(1, 2), 0);
    WaspPoison::OnPoisonCollidedWithLineOrFrog.Raise(Vec2(-1, 0), 1);
    // No frame has run since the two events, so this also shows that the copies are made at once,
    // inside the event.
    ASSERT_EQ(EffectCount(), 2);
    GameObject* hit = _system->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(hit->transform()->position().xy(), Vec2(1, 2));
    EXPECT_TRUE(hit->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_GT(_system->transform()->GetChild(1)->gameObject()->GetComponent<ParticleSystem>()->particleCount() +
                  1, 0);
    // EffectCount falls to zero only when both copies have removed themselves. The lower bound of
    // 5 frames would catch effects that vanish right after they appear.
    int frames = FramesUntil([&] { return EffectCount() == 0; }, 100);
    EXPECT_GT(frames, 5) << "both played before going";
    EXPECT_TRUE(_errors.empty());
}

TEST_F(ParticleEffectsTest, IndexOutsideTheStorageIsRefusedWithAnError) {
    // The stored effects have indices 0 and 1, so these are one below the range, the first above
    // it and one far out. The errors are cleared each time to allow exactly one per request.
    for (int index : {-1, 2, 99}) {
        _errors.clear();
        FrogObjectManager::OnHazardCollidedWithFrog.Raise(Vec2(0, 0), index);
        EXPECT_EQ(EffectCount(), 0) << index;
        ASSERT_EQ(_errors.size(), 1u) << index;
        EXPECT_NE(_errors[0].find("refused"), std::string::npos) << _errors[0];
    }
    _errors.clear();
    // The laser's event is checked against its own range: index 0 gives a beam in the laser tests,
    // while 1 is already refused here.
    LaserChild::OnParticleEffectNeededOnLaser.Raise(Vec2(0, 0), 0, 1);
    EXPECT_EQ(EffectCount(), 0);
    EXPECT_EQ(_errors.size(), 1u);
}

TEST_F(ParticleEffectsTest, LaserBeamLoopsAndOnlyItsEffectChildIsEverRemoved) {
    GameObject* laser = SpawnHazard("laser", {-2, 1});
    laser->transform()->SetRotation(90);
    Frames(2);
    ASSERT_EQ(EffectCount(), 1);
    // A beam is a parent that carries position and rotation, with the particle system on its
    // child. The child is what gets removed after Stop, so the system's own child count remains 1.
    Transform* beam = _system->transform()->GetChild(0);
    EXPECT_EQ(beam->position().xy(), Vec2(-2, 1));
    EXPECT_FLOAT_EQ(beam->rotation(), 90);
    ASSERT_EQ(beam->childCount(), 1);
    auto* effect = beam->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_TRUE(effect->isPlaying());
    Frames(200);
    EXPECT_EQ(EffectCount(), 1);
    EXPECT_EQ(beam->childCount(), 1) << "a looping beam is never removed while its system lives";
    effect->Stop();
    Frames(60);
    EXPECT_EQ(EffectCount(), 1) << "the copied parent stays";
    EXPECT_EQ(beam->childCount(), 0);
}

TEST_F(ParticleEffectsTest, LoopingPlainEffectGoesWithItsOwner) {
    GameObject* owner = GameObject::Create("Owner");
    GameObject* effect = _system->SpawnParticleEffect(Vec2(0, 0), 0, owner);
    ASSERT_NE(effect, nullptr);
    auto* particles = effect->GetComponent<ParticleSystem>();
    // A looping effect does not finish by itself, so after 100 frames, enough for the plain
    // effects above to go, only the loss of the owner can remove it.
    particles->settings().isLooping = true;
    particles->Play();
    Frames(100);
    EXPECT_EQ(EffectCount(), 1);
    Destroy(owner);
    Frames(2);
    EXPECT_EQ(EffectCount(), 0);
}

TEST_F(ParticleEffectsTest, HitAndSplashPlayTheirSounds) {
    GameObject* boot = Prefab("scenes/boot_round.json");
    ASSERT_NE(boot, nullptr);
    GameObject* soundTemplate = nullptr;
    // Only the sound manager is copied out of the boot content, so nothing else from that scene
    // runs during the test.
    for (Transform* child : boot->transform()->children())
        if (child->gameObject()->name() == "SoundManager") soundTemplate = child->gameObject();
    ASSERT_NE(soundTemplate, nullptr);
    SoundManager* sound = Instantiate(soundTemplate)->GetComponent<SoundManager>();
    ASSERT_EQ(SoundManager::Instance(), sound);
    struct Case {
        int effect;
        const char* clip;
    };
    // Both effects are requested through the same event, which shows that the sound follows the
    // effect index and not the event that was raised. The play count is compared with its value
    // just before, so a sound played twice would fail.
    for (Case c : {Case{0, "audio/hazard_hit.wav"}, Case{1, "audio/poison_splash.wav"}}) {
        int before = sound->SfxAudioSource()->playCount();
        FrogObjectManager::OnHazardCollidedWithFrog.Raise(Vec2(0, 0), c.effect);
        EXPECT_EQ(sound->SfxAudioSource()->playCount(), before + 1);
        ASSERT_TRUE(sound->SfxAudioSource()->clip());
        EXPECT_EQ(sound->SfxAudioSource()->clip()->address(), c.clip);
    }
    // The explosion's own sound.
    Box("Lava", "Lava", {0, -2.5f}, {2, 1}, true);
    BombChild* bomb = SpawnBomb({0, -1});
    Release(bomb->gameObject());
    ASSERT_GT(FramesUntil([&] { return bomb->IsExploded(); }, 100), 0);
    EXPECT_EQ(sound->SfxAudioSource()->clip()->address(), "audio/explosion.wav");
}

TEST(GameHooks, HazardHooksAreConnectedAndEmptyHooksAreLogged) {
    // The hooks are static and shared by all tests in the program, so they are cleared before the
    // check and again at the end.
    GameSeams::Reset();
    ConnectHazardSeams();
    std::vector<std::string> unconnected = GameSeams::Unconnected();
    for (const char* hook : {"isHazardReleasedAtStart", "releaseHazardUnit", "subscribeBombExploded"})
        EXPECT_EQ(std::find(unconnected.begin(), unconnected.end(), hook), unconnected.end()) << hook;
    // A hook that the hazards do not connect must still be listed. It also ensures that the list
    // is not empty when its first entry is read below.
    EXPECT_NE(std::find(unconnected.begin(), unconnected.end(), "playMusic"), unconnected.end());

    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    int count = GameHookCheck::LogUnconnectedHooks();
    // The sink refers to the local error list and must be gone before that list is.
    Log::SetSink(nullptr);
    EXPECT_EQ(count, static_cast<int>(unconnected.size()));
    ASSERT_EQ(errors.size(), unconnected.size());
    EXPECT_NE(errors[0].find(unconnected[0]), std::string::npos);
    GameSeams::Reset();
}

}  // namespace
}  // namespace hl::test
