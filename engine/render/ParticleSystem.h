#pragma once
// A simple particle emitter: bursts and a steady rate over a duration (optionally looping),
// particles with a lifetime, a start speed, size and colour drawn from ranges, gravity, and
// colour and size changing over their life. Particles live in world space once emitted.
// Simulated in the AfterUpdate stage with Time::deltaTime and hl::Random (deterministic for a
// seed); drawn as tinted quads of the sprite, or as plain filled quads without one.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace hl {

struct ParticleBurst {
    float time = 0;  // seconds after the start of a cycle
    int count = 10;
};

enum class ParticleShape { Point, Circle };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array names{"Point", "Circle"};
};

struct FloatRange {
    float min = 0, max = 0;
    float Pick() const;
};

// Everything that describes an effect; content files set these fields.
struct ParticleSettings {
    float duration = 1;
    bool isLooping = false;
    bool isPlayOnAwake = true;
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{2, 2};
    FloatRange startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    float gravityModifier = 0;
    float rateOverTime = 0;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Circle;
    float radius = 0;         // emission circle radius (Circle)
    float spreadAngle = 360;  // degrees, centred on the object's up direction
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;       // multiplies startColor
    float sizeOverLifetimeStart = 1;  // size multiplier at birth ...
    float sizeOverLifetimeEnd = 1;    // ... and at death, blended linearly
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 0.2f;
    Color startColor;
};

class ParticleSystem : public Renderer2D {
public:
    static void Reflect(TypeBuilder<ParticleSystem>& t);

    ParticleSettings& settings() { return _settings; }
    const ParticleSettings& settings() const { return _settings; }
    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr s) { _sprite = std::move(s); }

    void Play();
    // Stops emitting; live particles finish their life unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // True from Play until Stop, or until a non-looping effect has ended and its last particle
    // died.
    bool isPlaying() const { return _isPlaying; }
    bool IsAlive() const { return _isPlaying || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    float time() const { return _time; }

    // Advances the simulation by dt seconds (called each frame by the render system).
    void Simulate(float dt);
    void Emit(int count);

    void Awake() override;
    Bounds bounds() const override;
    void Draw(const RenderView& view) override;
    ParticleSystem* AsParticleSystem() override { return this; }

    static constexpr float _gravity = -9.81f;

private:
    void Emit(int count, float ageOffset);
    ParticleSettings _settings;
    SpritePtr _sprite;
    std::vector<Particle> _particles;
    float _time = 0;
    float _emitDebt = 0;
    bool _isPlaying = false;
    bool _isEmitting = false;
};

}  // namespace hl
