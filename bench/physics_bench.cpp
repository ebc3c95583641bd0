// The game's heaviest physics work through the engine's physics layer and written directly
// against Box2D, side by side:
//   growth: a kinematic line drawn point by point to 750 points (one circle per point, the edge's
//           point list replaced whole each time), one step per point;
//   play:   ten seconds (500 steps) with that line dynamic, a pet under it, 12 kinematic bees
//           flown into it and 4 rolling balls.
// Both sides build the same bodies and shapes in the same order with the same settings (the
// layer's defaults: friction 0.4, mass 1 with the inertia of the shapes, kinematic moves as
// velocity for the step then the exact pose), so the two simulations agree and the play times
// compare like for like; the table shows the final poses of both.
// The program first prints the layer/bare ratios and the cost per point at 100 and 750 points,
// then runs the same work as Google Benchmark cases.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace hl;
using Clock = std::chrono::steady_clock;

constexpr int _constPoints = 750;
constexpr int _constPlaySteps = 500;
constexpr int _constBees = 12;
constexpr int _constBalls = 4;
constexpr float _constDt = 0.02f;
constexpr float _constRadius = 0.1f;
constexpr float _constFriction = 0.4f;  // the layer's default material

Vec2 LinePoint(int i) {
    return {-4.0f + 8.0f * i / (_constPoints - 1), 1.0f + 0.3f * std::sin(i * 0.05f)};
}
Vec2 BeeStart(int i) { return {-3.3f + 0.6f * i, 2.6f + 0.1f * (i % 3)}; }
// Bees dive into the line and back out, twice a second or so.
Vec2 BeeAt(int i, int step) {
    Vec2 s = BeeStart(i);
    return {s.x, s.y - 0.9f + 0.9f * std::cos(step * _constDt * 3.0f + i)};
}
Vec2 BallStart(int i) { return {-6.0f + 4.0f * i, 0.3f}; }

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// ---- through the layer -------------------------------------------------------------------

class ContactCounter : public Behaviour {
public:
    int count = 0;
    void OnCollisionEnter2D(const Collision2D&) override { count++; }
    void OnCollisionStay2D(const Collision2D&) override { count++; }
};

struct LayerScene {
    GameObject* line = nullptr;
    Rigidbody2D* lineBody = nullptr;
    EdgeCollider2D* edge = nullptr;
    std::vector<Vec2> points;
    std::vector<Rigidbody2D*> bees;

    LayerScene() {
        ResetEngineState();
        PhysicsWorld::Reset();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        // The level's ground exists before the line is drawn.
        PhysicsWorld::Get().SyncTransforms();
        line = GameObject::Create("Line");
        lineBody = line->AddComponent<Rigidbody2D>();
        lineBody->SetIsKinematic(true);
        edge = line->AddComponent<EdgeCollider2D>();
        edge->SetPoints({});
        edge->SetEdgeRadius(_constRadius);
        line->AddComponent<ContactCounter>();
    }
    ~LayerScene() {
        ResetEngineState();
        PhysicsWorld::Reset();
    }
    void AddPoint(int i) {
        Vec2 p = LinePoint(i);
        points.push_back(p);
        auto* circle = line->AddComponent<CircleCollider2D>();
        circle->SetOffset(p);
        circle->SetRadius(_constRadius);
        if (points.size() > 1) edge->SetPoints(points);
        PhysicsWorld::Get().Step(_constDt);
    }
    void SetUpPlay() {
        lineBody->SetIsKinematic(false);
        pet = GameObject::Create("Pet");
        pet->transform()->SetPosition({0, 0.4f, 0});
        pet->AddComponent<Rigidbody2D>();
        pet->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        pet->AddComponent<ContactCounter>();
        for (int i = 0; i < _constBees; ++i) {
            GameObject* bee = GameObject::Create("Bee");
            Vec2 s = BeeStart(i);
            bee->transform()->SetPosition({s.x, s.y, 0});
            auto* rb = bee->AddComponent<Rigidbody2D>();
            rb->SetIsKinematic(true);
            bee->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
            bee->AddComponent<ContactCounter>();
            bees.push_back(rb);
        }
        for (int i = 0; i < _constBalls; ++i) {
            GameObject* ball = GameObject::Create("Ball");
            Vec2 s = BallStart(i);
            ball->transform()->SetPosition({s.x, s.y, 0});
            auto* rb = ball->AddComponent<Rigidbody2D>();
            ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            rb->SetVelocity({i % 2 ? -2.0f : 2.0f, 0});
        }
    }
    void PlayStep(int step) {
        for (int i = 0; i < _constBees; ++i) bees[i]->MovePosition(BeeAt(i, step + 1));
        PhysicsWorld::Get().Step(_constDt);
    }
    b2Body* LineBody() const { return lineBody->nativeBody(); }
    b2Body* PetBody() const { return pet->GetComponent<Rigidbody2D>()->nativeBody(); }
    GameObject* pet = nullptr;
};

// ---- bare Box2D --------------------------------------------------------------------------

class BareListener : public b2ContactListener {
public:
    int count = 0;
    void BeginContact(b2Contact*) override { count++; }
};

// The box the layer builds for a box collider: corners in this order.
b2PolygonShape Box(float halfWidth, float halfHeight) {
    b2Vec2 corners[4] = {{-halfWidth, -halfHeight},
                         {halfWidth, -halfHeight},
                         {halfWidth, halfHeight},
                         {-halfWidth, halfHeight}};
    b2PolygonShape box;
    box.Set(corners, 4);
    return box;
}

void AddShape(b2Body* body, const b2Shape& shape, float density) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = _constFriction;
    body->CreateFixture(&def);
}

// Mass 1 with the centre and inertia of the shapes (density 1), as the layer sets it.
void SetUnitMass(b2Body* body) {
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float centerInertia = (md.I - md.mass * b2Dot(md.center, md.center)) * (1.0f / md.mass);
    md.mass = 1.0f;
    md.I = centerInertia + b2Dot(md.center, md.center);
    body->SetMassData(&md);
}

struct BareScene {
    b2World world{b2Vec2(0, -9.81f)};
    BareListener listener;
    b2Body* line = nullptr;
    b2Body* pet = nullptr;
    std::vector<Vec2> points;
    std::vector<b2Body*> bees;

    BareScene() {
        world.SetContinuousPhysics(false);
        world.SetContactListener(&listener);
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2Body* ground = world.CreateBody(&gd);
        AddShape(ground, Box(10, 0.5f), 1.0f);
        b2BodyDef ld;
        ld.type = b2_kinematicBody;
        ld.angularDamping = 0.05f;
        line = world.CreateBody(&ld);
    }
    // The same shapes in the same order as the layer: the new segment, then the new circle.
    void AddPoint(int i) {
        Vec2 p = LinePoint(i);
        points.push_back(p);
        if (points.size() > 1) {
            Vec2 a = points[points.size() - 2];
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(p.x, p.y));
            edge.m_radius = _constRadius;
            AddShape(line, edge, 0);
        }
        b2CircleShape circle;
        circle.m_p.Set(p.x, p.y);
        circle.m_radius = _constRadius;
        AddShape(line, circle, 1.0f);
        world.Step(_constDt, 8, 3);
    }
    void SetUpPlay() {
        line->SetType(b2_dynamicBody);
        SetUnitMass(line);
        b2BodyDef pd;
        pd.type = b2_dynamicBody;
        pd.position.Set(0, 0.4f);
        pd.angularDamping = 0.05f;
        pet = world.CreateBody(&pd);
        AddShape(pet, Box(0.4f, 0.4f), 1.0f);
        SetUnitMass(pet);
        for (int i = 0; i < _constBees; ++i) {
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            Vec2 s = BeeStart(i);
            bd.position.Set(s.x, s.y);
            bd.angularDamping = 0.05f;
            b2Body* bee = world.CreateBody(&bd);
            b2CircleShape c;
            c.m_radius = 0.2f;
            AddShape(bee, c, 1.0f);
            bees.push_back(bee);
        }
        for (int i = 0; i < _constBalls; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            Vec2 s = BallStart(i);
            bd.position.Set(s.x, s.y);
            bd.angularDamping = 0.05f;
            bd.linearVelocity.Set(i % 2 ? -2.0f : 2.0f, 0);
            b2Body* ball = world.CreateBody(&bd);
            b2CircleShape c;
            c.m_radius = 0.3f;
            AddShape(ball, c, 1.0f);
            SetUnitMass(ball);
        }
    }
    void PlayStep(int step) {
        // The kinematic move the game makes: velocity for the step, exact pose after it.
        for (int i = 0; i < _constBees; ++i) {
            Vec2 t = BeeAt(i, step + 1);
            b2Vec2 d = b2Vec2(t.x, t.y) - bees[i]->GetPosition();
            bees[i]->SetLinearVelocity(b2Vec2(d.x / _constDt, d.y / _constDt));
            bees[i]->SetAwake(true);
        }
        world.Step(_constDt, 8, 3);
        for (int i = 0; i < _constBees; ++i) {
            Vec2 t = BeeAt(i, step + 1);
            bees[i]->SetTransform(b2Vec2(t.x, t.y), bees[i]->GetAngle());
            bees[i]->SetLinearVelocity(b2Vec2_zero);
        }
    }
    b2Body* LineBody() const { return line; }
    b2Body* PetBody() const { return pet; }
};

// ---- measurements ------------------------------------------------------------------------

struct Pose {
    float x = 0, y = 0, angle = 0;
};
Pose PoseOf(const b2Body* body) {
    return {body->GetPosition().x, body->GetPosition().y, body->GetAngle()};
}

struct Timing {
    double growth = 0, play = 0;
    double perPointAt100 = 0, perPointAt750 = 0;  // seconds, mean over 10 points around there
    Pose line, pet;                                // after the play
};

template <typename Scene>
Timing Measure() {
    Timing t;
    Scene scene;
    std::vector<double> perPoint(_constPoints);
    auto start = Clock::now();
    for (int i = 0; i < _constPoints; ++i) {
        auto a = Clock::now();
        scene.AddPoint(i);
        perPoint[i] = Seconds(a, Clock::now());
    }
    t.growth = Seconds(start, Clock::now());
    for (int i = 95; i < 105; ++i) t.perPointAt100 += perPoint[i] / 10;
    for (int i = _constPoints - 10; i < _constPoints; ++i) t.perPointAt750 += perPoint[i] / 10;
    scene.SetUpPlay();
    start = Clock::now();
    for (int s = 0; s < _constPlaySteps; ++s) scene.PlayStep(s);
    t.play = Seconds(start, Clock::now());
    t.line = PoseOf(scene.LineBody());
    t.pet = PoseOf(scene.PetBody());
    return t;
}

template <typename Scene>
Timing Best(int runs) {
    Timing best = Measure<Scene>();
    for (int r = 1; r < runs; ++r) {
        Timing t = Measure<Scene>();
        best.growth = std::min(best.growth, t.growth);
        best.play = std::min(best.play, t.play);
        best.perPointAt100 = std::min(best.perPointAt100, t.perPointAt100);
        best.perPointAt750 = std::min(best.perPointAt750, t.perPointAt750);
    }
    return best;
}

void PrintComparison() {
    const int runs = 5;
    Timing layer = Best<LayerScene>(runs);
    Timing bare = Best<BareScene>(runs);
    std::printf("physics layer vs bare Box2D (best of %d runs)\n", runs);
    std::printf("  %-34s %10s %10s %7s\n", "work", "layer ms", "bare ms", "ratio");
    std::printf("  %-34s %10.2f %10.2f %7.2f\n", "growth: line to 750 points", layer.growth * 1e3,
                bare.growth * 1e3, layer.growth / bare.growth);
    std::printf("  %-34s %10.2f %10.2f %7.2f\n", "play: 10 s, line, pet, bees, balls",
                layer.play * 1e3, bare.play * 1e3, layer.play / bare.play);
    std::printf("  %-34s %10.2f %10.2f %7.2f\n", "one point at 100 points (us)",
                layer.perPointAt100 * 1e6, bare.perPointAt100 * 1e6,
                layer.perPointAt100 / bare.perPointAt100);
    std::printf("  %-34s %10.2f %10.2f %7.2f\n", "one point at 750 points (us)",
                layer.perPointAt750 * 1e6, bare.perPointAt750 * 1e6,
                layer.perPointAt750 / bare.perPointAt750);
    auto pose = [](const char* what, Pose a, Pose b) {
        std::printf("  %-5s after play: layer (%.6f, %.6f, %.6f rad)  bare (%.6f, %.6f, %.6f rad)%s\n",
                    what, a.x, a.y, a.angle, b.x, b.y, b.angle,
                    a.x == b.x && a.y == b.y && a.angle == b.angle ? "  identical" : "");
    };
    pose("line", layer.line, bare.line);
    pose("pet", layer.pet, bare.pet);
    std::fflush(stdout);
}

template <typename Scene>
void BM_Growth(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scene scene;
            state.ResumeTiming();
            for (int i = 0; i < _constPoints; ++i) scene.AddPoint(i);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

template <typename Scene>
void BM_Play(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scene scene;
            for (int i = 0; i < _constPoints; ++i) scene.AddPoint(i);
            scene.SetUpPlay();
            state.ResumeTiming();
            for (int s = 0; s < _constPlaySteps; ++s) scene.PlayStep(s);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

BENCHMARK_TEMPLATE(BM_Growth, LayerScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Growth, BareScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Play, LayerScene)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Play, BareScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --no-compare skips the side-by-side table (for profiling single cases).
    bool compare = true;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--no-compare") compare = false;
    if (compare) PrintComparison();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
