/*
 * Supplies the arithmetic for positions, directions, angles and colours as plain values that hold
 * no shared state. Vectors compare with a small tolerance while colours compare exactly, so ==
 * means different things for the two. A Vec2 becomes a Vec3 implicitly with z 0, but going back
 * takes an explicit xy(), since that loses z.
 */
#pragma once
// Small value types shared by the whole engine: 2D/3D vectors and RGBA colours.
#include <algorithm>
#include <cmath>

namespace hl {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 1.0f / 57.29578f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be 0; Normalized tests the length before it divides.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Equality with the tolerance the common engine uses (squared distance below 1e-10).
    bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    // Enough for comparing lengths, without the square root.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector of length 0.00001 or less normalises to zero.
    Vec2 Normalized() const {
        float m = Magnitude();
        // {3, 4} has length 5 and gives {0.6, 0.8}.
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // z counts as well, so points that coincide on screen can still differ.
    bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) {
        // Keeps the result between the two colours, unlike the float Lerp below.
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not limited: Lerp(0, 10, 1.5) gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Signed shortest angle from `from` to `to` in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    // Floor brings the difference into one turn from 0 up to 360, also for negative input. From
    // 350 to 10, -340 becomes 20; from 10 to 350, 340 stays and the last step makes it -20.
    float d = to - from;
    d -= 360.0f * std::floor(d / 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace hl
