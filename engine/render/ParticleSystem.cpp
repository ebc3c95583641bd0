/*
 * Emits, moves and draws particles from one block of settings, which the registered loaders fill.
 * Play() resets the clock and switches emission on; each Simulate() step then ages and moves the
 * live particles before it emits, so new ones start at age 0 and first move in the next step.
 * Emission and simulation share the particle list, the clock and a fractional emission debt.
 * Draw() and bounds() only read this state.
 */
#include "engine/render/ParticleSystem.h"

#include <SDL.h>

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/DrawUtil.h"

namespace hl {

// A number, or [min, max].
template <>
struct FieldCodec<FloatRange> {
    // A single number sets both ends, so Pick() returns exactly that value.
    static bool Read(const Json& j, FloatRange& out, LoadContext& ctx) {
        if (j.is_number()) {
            if (!FieldCodec<float>::Read(j, out.min, ctx)) return false;
            out.max = out.min;
            return true;
        }
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            return FieldCodec<float>::Read(j[0], out.min, ctx) &&
                   FieldCodec<float>::Read(j[1], out.max, ctx);
        return ctx.Fail("expected a number or [min, max]");
    }
};

// {"time": seconds, "count": n}
template <>
struct FieldCodec<ParticleBurst> {
    // The count is required; without a time the burst keeps its default of 0, the start of the
    // cycle.
    static bool Read(const Json& j, ParticleBurst& out, LoadContext& ctx) {
        if (!j.is_object() || !j.contains("count"))
            return ctx.Fail("expected {\"time\", \"count\"}");
        if (j.contains("time") && !FieldCodec<float>::Read(j["time"], out.time, ctx)) return false;
        return FieldCodec<int>::Read(j["count"], out.count, ctx);
    }
};

namespace {
// Reads straight into the settings member, with the codec chosen by the member's type. No dirty
// flag is needed because simulation and drawing read the settings afresh.
template <typename M>
void SettingField(TypeBuilder<ParticleSystem>& t, const char* name, M ParticleSettings::*member) {
    t.Custom(name, [member](ParticleSystem& p, const Json& j, LoadContext& ctx) {
        return FieldCodec<M>::Read(j, p.settings().*member, ctx);
    });
}
}  // namespace

HL_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    SettingField(t, "duration", &ParticleSettings::duration);
    SettingField(t, "loop", &ParticleSettings::isLooping);
    SettingField(t, "playOnAwake", &ParticleSettings::isPlayOnAwake);
    SettingField(t, "startLifetime", &ParticleSettings::startLifetime);
    SettingField(t, "startSpeed", &ParticleSettings::startSpeed);
    SettingField(t, "startSize", &ParticleSettings::startSize);
    SettingField(t, "startColor", &ParticleSettings::startColor);
    SettingField(t, "gravityModifier", &ParticleSettings::gravityModifier);
    SettingField(t, "rateOverTime", &ParticleSettings::rateOverTime);
    SettingField(t, "bursts", &ParticleSettings::bursts);
    SettingField(t, "maxParticles", &ParticleSettings::maxParticles);
    SettingField(t, "shape", &ParticleSettings::shape);
    SettingField(t, "radius", &ParticleSettings::radius);
    SettingField(t, "spreadAngle", &ParticleSettings::spreadAngle);
    // Giving the gradient also switches it on; without this field Draw() uses the start colour
    // alone.
    t.Custom("colorOverLifetime", [](ParticleSystem& p, const Json& j, LoadContext& ctx) {
        if (!FieldCodec<Gradient>::Read(j, p.settings().colorOverLifetime, ctx)) return false;
        p.settings().useColorOverLifetime = true;
        return true;
    });
    // Borrows the range format for a start and an end, not for a random choice: [1, 0] shrinks
    // particles to nothing, and a single 0.5 keeps them at half size.
    t.Custom("sizeOverLifetime", [](ParticleSystem& p, const Json& j, LoadContext& ctx) {
        FloatRange r;
        if (!FieldCodec<FloatRange>::Read(j, r, ctx)) return false;
        p.settings().sizeOverLifetimeStart = r.min;
        p.settings().sizeOverLifetimeEnd = r.max;
        return true;
    });
    t.Field("sprite", &ParticleSystem::_sprite);
    ReflectSorting(t.Base<Renderer2D>());
}

// An equal or reversed range gives min without drawing a random number, so fixed values do not
// advance the random sequence.
float FloatRange::Pick() const {
    return max > min ? Random::EffectRange(min, max) : min;
}

void ParticleSystem::Awake() {
    if (_settings.isPlayOnAwake) Play();
}

// Restarts the cycle but leaves particles from an earlier run alive.
void ParticleSystem::Play() {
    _time = 0;
    _emitDebt = 0;
    _isPlaying = true;
    _isEmitting = true;
}

// Without `clear` the remaining particles still age in Simulate(), so IsAlive() can stay true
// while isPlaying() is already false.
void ParticleSystem::Stop(bool clear) {
    _isPlaying = false;
    _isEmitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    Emit(count, 0);
}

void ParticleSystem::Emit(int count, float ageOffset) {
    const ParticleSettings& s = _settings;
    Vec2 origin = transform()->position().xy();
    Vec2 up = transform()->up();
    // The limit is checked before each particle, so whatever exceeds maxParticles is dropped, not
    // postponed. A zero or negative count emits nothing.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < s.maxParticles; ++i) {
        // The spread is split evenly about the up direction: 90 degrees gives angles from -45 to
        // 45.
        float half = 0.5f * s.spreadAngle * kDegToRad;
        float angle = half > 0 ? Random::EffectRange(-half, half) : 0;
        Vec2 dir{up.x * std::cos(angle) - up.y * std::sin(angle),
                 up.x * std::sin(angle) + up.y * std::cos(angle)};
        Particle p;
        p.position = origin;
        // The offset follows the flight direction, so a narrow spread starts within a sector of
        // the circle, not all over it.
        if (s.shape == ParticleShape::Circle && s.radius > 0)
            p.position += dir * Random::EffectRange(0.0f, s.radius);
        p.velocity = dir * s.startSpeed.Pick();
        // The floor keeps age / lifetime in Draw() from dividing by zero.
        p.lifetime = std::max(1e-3f, s.startLifetime.Pick());
        p.startSize = s.startSize.Pick();
        p.startColor = s.startColor;
        p.age = ageOffset;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the live particles, dropping the dead ones.
    float g = _gravity * _settings.gravityModifier * dt;
    // Survivors are moved to the front in place. `kept` cannot overtake the particle being read,
    // so none is overwritten too early and their order stays the same.
    std::size_t kept = 0;
    for (Particle& p : _particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y += g;
        p.position += p.velocity * dt;
        _particles[kept++] = p;
    }
    _particles.resize(kept);

    if (_isEmitting) {
        float from = _time, to = _time + dt;
        float duration = std::max(1e-3f, _settings.duration);
        // Bursts whose time falls in [from, to), across a loop boundary when looping.
        auto fireBursts = [&](float a, float b) {
            for (const ParticleBurst& burst : _settings.bursts)
                if (burst.time >= a && burst.time < b) Emit(burst.count, 0);
        };
        if (to >= duration && !_settings.isLooping) {
            // The range excludes its end, so the tiny addition lets a burst at time 1 still fire
            // in an effect of duration 1.
            fireBursts(from, duration + 1e-6f);
            _isEmitting = false;
        } else if (to >= duration) {
            // A step over the loop boundary is split in two: with duration 1, time 0.9 and dt 0.2,
            // bursts in [0.9, 1) fire, then those in [0, 0.1), and the clock continues at 0.1.
            fireBursts(from, duration);
            to -= duration;
            fireBursts(0, to);
        } else {
            fireBursts(from, to);
        }
        if (_settings.rateOverTime > 0) {
            // The fraction is carried over, or low rates would never emit: at 10 per second and dt
            // = 0.016 each step adds 0.16, so the seventh reaches 1.12, emits one particle and
            // keeps 0.12.
            _emitDebt += _settings.rateOverTime * dt;
            int n = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(n);
            Emit(n, 0);
        }
        _time = to;
    }
    // Checked after emission, so particles made in the last step keep the effect playing until
    // they die.
    if (!_isEmitting && _particles.empty()) _isPlaying = false;
}

Bounds ParticleSystem::bounds() const {
    if (_particles.empty()) return {transform()->position(), {}};
    Vec2 lo = _particles[0].position, hi = lo;
    float size = 0;
    for (const Particle& p : _particles) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
        size = std::max(size, p.startSize);
    }
    // The size multiplier is blended linearly, so its largest value is at one of the two ends.
    // Growing by a full size, where a quad reaches only half of it from its centre, leaves a
    // margin.
    float grow = size * std::max(_settings.sizeOverLifetimeStart, _settings.sizeOverLifetimeEnd);
    return Bounds::FromMinMax(Vec3(lo.x - grow, lo.y - grow, 0), Vec3(hi.x + grow, hi.y + grow, 0));
}

void ParticleSystem::Draw(const RenderView& view) {
    if (!view.renderer || _particles.empty()) return;
    Sprite::DrawSource source;
    if (_sprite) {
        // One texture for every particle: the size of the largest at its start.
        float largest = 0;
        for (const Particle& p : _particles) largest = std::max(largest, p.startSize);
        float grow = std::max(_settings.sizeOverLifetimeStart, _settings.sizeOverLifetimeEnd);
        // The largest drawn width relative to the sprite's own pixels: size 0.5 at 128 pixels per
        // unit is 64 pixels, a scale of 1 for a sprite 64 pixels wide.
        float screenScale = largest * grow * view.pixelsPerUnit /
                            std::max(_sprite->pixelSize().x, 1.0f);
        source = _sprite->SourceFor(screenScale, view.pixelsPerUnit / _sprite->pixelsPerUnit());
    }
    SDL_Texture* texture = source.texture ? source.texture->NativeTexture() : nullptr;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (texture) {
        PixelRect r = source.rect;
        float tw = static_cast<float>(source.texture->width());
        float th = static_cast<float>(source.texture->height());
        // Texture coordinates are fractions of the whole texture: a rect at x = 64, 32 wide, in a
        // texture 128 wide spans 0.5 to 0.75.
        u0 = r.x / tw, u1 = (r.x + r.w) / tw, v0 = r.y / th, v1 = (r.y + r.h) / th;
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(_particles.size() * 4);
    indices.reserve(_particles.size() * 6);
    for (const Particle& p : _particles) {
        float t = p.age / p.lifetime;
        float half = 0.5f * p.startSize *
                     Lerp(_settings.sizeOverLifetimeStart, _settings.sizeOverLifetimeEnd, t);
        Color c = p.startColor;
        if (_settings.useColorOverLifetime) {
            Color k = _settings.colorOverLifetime.Evaluate(t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        SDL_Color sc = ToSDLColor(c);
        Vec2 a = view.ToPixel({p.position.x - half, p.position.y - half});
        Vec2 b = view.ToPixel({p.position.x + half, p.position.y + half});
        int base = static_cast<int>(vertices.size());
        // Corner `a` is the lower left in world space and takes v1, the bottom of the picture,
        // because texture rows run downward.
        vertices.push_back({{a.x, a.y}, sc, {u0, v1}});
        vertices.push_back({{b.x, a.y}, sc, {u1, v1}});
        vertices.push_back({{b.x, b.y}, sc, {u1, v0}});
        vertices.push_back({{a.x, b.y}, sc, {u0, v0}});
        // Two triangles per quad share the corners 0 and 2; `base` shifts them to this particle's
        // four vertices, so one call draws everything.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    TextureTint blending(texture, {255, 255, 255, 0}, false);  // particles fade through their vertices
    SDL_RenderGeometry(view.renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

}  // namespace hl
