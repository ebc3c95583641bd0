// The game's heaviest physics work through the engine's physics layer and written directly
// against Box2D, side by side:
//   growth: a kinematic line drawn point by point to 750 points (one circle per point, the edge's
//           point list replaced whole each time), one step per point;
//   play:   ten seconds (500 steps) with that line dynamic, a pet under it, 12 kinematic bees
//           flown into it and 4 rolling balls.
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
        GameObject* pet = GameObject::Create("Pet");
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
};

// ---- bare Box2D --------------------------------------------------------------------------

class BareListener : public b2ContactListener {
public:
    int count = 0;
    void BeginContact(b2Contact*) override { count++; }
};

struct BareScene {
    b2World world{b2Vec2(0, -9.81f)};
    BareListener listener;
    b2Body* line = nullptr;
    std::vector<Vec2> points;
    std::vector<b2Body*> bees;

    BareScene() {
        world.SetContinuousPhysics(false);
        world.SetContactListener(&listener);
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2Body* ground = world.CreateBody(&gd);
        b2PolygonShape box;
        box.SetAsBox(10, 0.5f);
        ground->CreateFixture(&box, 0);
        b2BodyDef ld;
        ld.type = b2_kinematicBody;
        line = world.CreateBody(&ld);
    }
    void AddPoint(int i) {
        Vec2 p = LinePoint(i);
        points.push_back(p);
        b2CircleShape circle;
        circle.m_p.Set(p.x, p.y);
        circle.m_radius = _constRadius;
        line->CreateFixture(&circle, 1.0f);
        if (points.size() > 1) {
            Vec2 a = points[points.size() - 2];
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(p.x, p.y));
            edge.m_radius = _constRadius;
            line->CreateFixture(&edge, 0);
        }
        world.Step(_constDt, 8, 3);
    }
    void SetUpPlay() {
        line->SetType(b2_dynamicBody);
        b2MassData md;
        line->GetMassData(&md);
        float scale = 1.0f / md.mass;
        float ic = md.I - md.mass * b2Dot(md.center, md.center);
        md.mass = 1.0f;
        md.I = ic * scale + b2Dot(md.center, md.center);
        line->SetMassData(&md);
        line->SetAngularDamping(0.05f);
        b2BodyDef pd;
        pd.type = b2_dynamicBody;
        pd.position.Set(0, 0.4f);
        pd.angularDamping = 0.05f;
        b2Body* pet = world.CreateBody(&pd);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.4f);
        pet->CreateFixture(&box, 1.0f / 0.64f);
        for (int i = 0; i < _constBees; ++i) {
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            Vec2 s = BeeStart(i);
            bd.position.Set(s.x, s.y);
            b2Body* bee = world.CreateBody(&bd);
            b2CircleShape c;
            c.m_radius = 0.2f;
            bee->CreateFixture(&c, 1.0f);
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
            ball->CreateFixture(&c, 1.0f / (b2_pi * 0.09f));
        }
    }
    void PlayStep(int step) {
        // The kinematic move the game makes: velocity for the step, exact pose after it.
        for (int i = 0; i < _constBees; ++i) {
            Vec2 t = BeeAt(i, step + 1);
            b2Vec2 d = b2Vec2(t.x, t.y) - bees[i]->GetPosition();
            bees[i]->SetLinearVelocity((1.0f / _constDt) * d);
        }
        world.Step(_constDt, 8, 3);
        for (int i = 0; i < _constBees; ++i) {
            Vec2 t = BeeAt(i, step + 1);
            bees[i]->SetTransform(b2Vec2(t.x, t.y), 0);
            bees[i]->SetLinearVelocity(b2Vec2_zero);
        }
    }
};

// ---- measurements ------------------------------------------------------------------------

struct Timing {
    double growth = 0, play = 0;
    double perPointAt100 = 0, perPointAt750 = 0;  // seconds, mean over 10 points around there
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
