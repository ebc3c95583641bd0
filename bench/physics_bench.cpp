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
//   air:    ten seconds with the line kept kinematic in the air, the pet under it, the bees diving
//           through it (the layer gives kinematic bees contacts with the kinematic line; Box2D
//           alone does not, so this compares the layer with its own Box2D work as well);
//   release: the drawn line becomes dynamic and its edge is disabled (745 segments go at once);
//   worst:  the 750-point line drawn in the air over the pet while the bees dive and the balls
//           roll, one step per point.
// The program first prints the layer/bare ratios and the cost per point at 100 and 750 points,
// then the table of the rows above with their floors and goals (wall time; with --instructions
// each case also runs alone under callgrind and the ratios are by instruction counts), then runs
// the work as Google Benchmark cases.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CallgrindCounts.h"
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

// With --digest, every report the listeners hear is folded into one hash (FNV-1a over the
// report's kind, both colliders' creation serials, the relative velocity and every contact
// point), so a change to the layer can show that it delivers the same reports in the same order.
bool _digestReports = false;
std::uint64_t _reportDigest = 1469598103934665603ull;
std::uint64_t _reportCount = 0;

void DigestBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) _reportDigest = (_reportDigest ^ p[i]) * 1099511628211ull;
}
void DigestReport(int kind, const Collision2D& c) {
    _reportCount++;
    std::uint64_t serials[2] = {c.otherCollider->creationSerial(), c.collider->creationSerial()};
    DigestBytes(&kind, sizeof kind);
    DigestBytes(serials, sizeof serials);
    DigestBytes(&c.relativeVelocity, sizeof c.relativeVelocity);
    for (const ContactPoint2D& p : c.contacts) {
        DigestBytes(&p.point, sizeof p.point);
        DigestBytes(&p.normal, sizeof p.normal);
        DigestBytes(&p.separation, sizeof p.separation);
    }
}

class ContactCounter : public Behaviour {
public:
    int count = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        count++;
        if (_digestReports) DigestReport(0, c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        count++;
        if (_digestReports) DigestReport(1, c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        if (_digestReports) DigestReport(2, c);
    }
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
    void SetUpPlay(bool release = true) {
        if (release) lineBody->SetIsKinematic(false);
        SetUpCrowd();
    }
    // The pet, the bees and the balls.
    void SetUpCrowd() {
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
    // A point drawn while the bees fly: their moves, the new shapes, one step.
    void AddPointInCrowd(int i) {
        for (int b = 0; b < _constBees; ++b) bees[b]->MovePosition(BeeAt(b, i + 1));
        AddPoint(i);
    }
    // As the game releases a line.
    void Release() { lineBody->SetBodyTypeAndDisable(RigidbodyType2D::Dynamic, edge); }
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
    void SetUpPlay(bool release = true) {
        if (release) {
            line->SetType(b2_dynamicBody);
            SetUnitMass(line);
        }
        SetUpCrowd();
    }
    void SetUpCrowd() {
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
    void AddPointInCrowd(int i) {
        MoveBees(i);
        AddPoint(i);
        PlaceBees(i);
    }
    // Box2D alone: the type change, then each segment goes with its own mass recomputation.
    void Release() {
        line->SetType(b2_dynamicBody);
        SetUnitMass(line);
        std::vector<b2Fixture*> edges;
        for (b2Fixture* f = line->GetFixtureList(); f; f = f->GetNext())
            if (f->GetType() == b2Shape::e_edge) edges.push_back(f);
        for (auto it = edges.rbegin(); it != edges.rend(); ++it) line->DestroyFixture(*it);
    }
    void PlayStep(int step) {
        MoveBees(step);
        world.Step(_constDt, 8, 3);
        PlaceBees(step);
    }
    // The kinematic move the game makes: velocity for the step, exact pose after it.
    void MoveBees(int step) {
        for (int i = 0; i < (int)bees.size(); ++i) {
            Vec2 t = BeeAt(i, step + 1);
            b2Vec2 d = b2Vec2(t.x, t.y) - bees[i]->GetPosition();
            bees[i]->SetLinearVelocity(b2Vec2(d.x / _constDt, d.y / _constDt));
            bees[i]->SetAwake(true);
        }
    }
    void PlaceBees(int step) {
        for (int i = 0; i < (int)bees.size(); ++i) {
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

// ---- the rows of the performance table ----------------------------------------------------

// The measured part of a case; never inlined, so callgrind can count it alone.
__attribute__((noinline)) void MeasuredWork(const std::function<void()>& work) { work(); }

using Measurer = std::function<void(const std::function<void()>&)>;

template <typename Scene>
void PlayCase(const Measurer& measure) {
    Scene s;
    for (int i = 0; i < _constPoints; ++i) s.AddPoint(i);
    s.SetUpPlay();
    measure([&] {
        for (int k = 0; k < _constPlaySteps; ++k) s.PlayStep(k);
    });
}
template <typename Scene>
void AirCase(const Measurer& measure) {
    Scene s;
    for (int i = 0; i < _constPoints; ++i) s.AddPoint(i);
    s.SetUpPlay(false);
    measure([&] {
        for (int k = 0; k < _constPlaySteps; ++k) s.PlayStep(k);
    });
}
template <typename Scene>
void ReleaseCase(const Measurer& measure) {
    Scene s;
    for (int i = 0; i < _constPoints; ++i) s.AddPoint(i);
    measure([&] { s.Release(); });
}
template <typename Scene>
void WorstCase(const Measurer& measure) {
    Scene s;
    s.SetUpCrowd();
    measure([&] {
        for (int i = 0; i < _constPoints; ++i) s.AddPointInCrowd(i);
    });
}

struct CaseDef {
    const char* name;
    void (*run)(const Measurer&);
};
const CaseDef _cases[] = {
    {"play-layer", &PlayCase<LayerScene>},       {"play-bare", &PlayCase<BareScene>},
    {"air-layer", &AirCase<LayerScene>},         {"air-bare", &AirCase<BareScene>},
    {"release-layer", &ReleaseCase<LayerScene>}, {"release-bare", &ReleaseCase<BareScene>},
    {"worst-layer", &WorstCase<LayerScene>},     {"worst-bare", &WorstCase<BareScene>},
};

const CaseDef* FindCase(std::string_view name) {
    for (const CaseDef& c : _cases)
        if (name == c.name) return &c;
    return nullptr;
}

// Best wall time of the measured part over a few runs, in seconds.
double WallTime(const CaseDef& c, int runs) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        c.run([&](const std::function<void()>& work) {
            auto a = Clock::now();
            work();
            best = std::min(best, Seconds(a, Clock::now()));
        });
    }
    return best;
}

using Instructions = hl::bench::CallgrindCounts;

// Runs one case alone under callgrind, counting only its measured part.
Instructions CountInstructions(const char* self, const CaseDef& c) {
    std::string file = "/tmp/hivelark_physics_bench." + std::to_string(getpid()) + "." + c.name;
    std::string command = "valgrind --tool=callgrind --quiet --compress-strings=no "
                          "--compress-pos=no --toggle-collect='*MeasuredWork*' "
                          "--callgrind-out-file=" + file + " '" + self + "' --case " + c.name +
                          " > /dev/null 2>&1";
    Instructions n;
    if (std::system(command.c_str()) == 0) n = hl::bench::ReadCallgrindCounts(file);
    std::remove(file.c_str());
    return n;
}

void PrintRows(const char* self, bool instructions) {
    struct Row {
        const char* what;
        const char* layer;
        const char* bare;
        const char* goal;
        double goalRatio;  // <= 0: the goal is a time (goalMs)
        double goalMs;
    };
    const Row rows[] = {
        {"play: line, pet, bees, balls (like for like)", "play-layer", "play-bare", "<= 1.25x", 1.25, 0},
        {"air: line kept in the air, pet, 12 bees, 4 balls", "air-layer", "air-bare", "<= 1.25x", 1.25, 0},
        {"release: 745 segments go at once", "release-layer", "release-bare", "<= 2 ms", 0, 2},
        {"worst: 750 points drawn in the air, bees diving", "worst-layer", "worst-bare", "<= 1.25x", 1.25, 0},
    };
    std::printf("\nrows (wall: best of 5 runs of the measured part)\n");
    std::printf("  %-50s %10s %10s %8s  %s\n", "work", "layer ms", "bare ms", "ratio", "goal");
    for (const Row& r : rows) {
        double layer = WallTime(*FindCase(r.layer), 5) * 1e3;
        double bare = WallTime(*FindCase(r.bare), 5) * 1e3;
        bool met = r.goalRatio > 0 ? layer / bare <= r.goalRatio : layer <= r.goalMs;
        std::printf("  %-50s %10.2f %10.2f %7.2fx  %s %s\n", r.what, layer, bare, layer / bare,
                    r.goal, met ? "met" : "NOT met");
    }
    std::fflush(stdout);
    if (!instructions) return;
    std::printf("\nrows by instructions (callgrind, measured part only; M = millions)\n");
    std::printf("  %-50s %9s %9s %9s %8s %8s  %s\n", "work", "layer M", "its b2d M", "bare M",
                "vs bare", "vs b2d", "goal");
    for (const Row& r : rows) {
        Instructions layer = CountInstructions(self, *FindCase(r.layer));
        Instructions bare = CountInstructions(self, *FindCase(r.bare));
        if (!layer.ok || !bare.ok) {
            std::printf("  %-50s callgrind did not run (is valgrind installed?)\n", r.what);
            continue;
        }
        double vsBare = layer.total / bare.total, vsOwn = layer.total / layer.box2d;
        // Like-for-like rows compare with bare Box2D; the air and worst rows with the Box2D
        // work of their own run (bare Box2D has no kinematic-kinematic contacts to compare with).
        bool vsOwnWork = std::string_view(r.layer) == "air-layer" ||
                         std::string_view(r.layer) == "worst-layer";
        double ratio = vsOwnWork ? vsOwn : vsBare;
        const char* verdict = r.goalRatio > 0 ? (ratio <= r.goalRatio ? "met" : "NOT met") : "(time goal)";
        std::printf("  %-50s %9.1f %9.1f %9.1f %7.2fx %7.2fx  %s %s\n", r.what, layer.total / 1e6,
                    layer.box2d / 1e6, bare.total / 1e6, vsBare, vsOwn, r.goal, verdict);
        std::fflush(stdout);
    }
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
    // --case NAME runs one case of the rows once (what --instructions counts under callgrind).
    // --digest prints a digest of the reports of the cases with contacts (see DigestReport).
    bool compare = true, instructions = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--no-compare") compare = false;
        if (a == "--instructions") instructions = true;
        if (a == "--digest") {
            // Prints the digest of every report heard in the layer's cases with contacts.
            _digestReports = true;
            for (const char* name : {"play-layer", "air-layer", "worst-layer"}) {
                _reportDigest = 1469598103934665603ull;
                _reportCount = 0;
                FindCase(name)->run([](const std::function<void()>& work) { work(); });
                std::printf("%-12s %9llu reports, digest %016llx\n", name,
                            static_cast<unsigned long long>(_reportCount),
                            static_cast<unsigned long long>(_reportDigest));
            }
            return 0;
        }
        if (a == "--case" && i + 1 < argc) {
            const CaseDef* c = FindCase(argv[i + 1]);
            if (!c) return 2;
            c->run([](const std::function<void()>& work) { MeasuredWork(work); });
            return 0;
        }
    }
    // Google Benchmark must not see our own flags.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a != "--no-compare" && a != "--instructions") argv[kept++] = argv[i];
    }
    argc = kept;
    if (compare) {
        PrintComparison();
        PrintRows(std::filesystem::read_symlink("/proc/self/exe").c_str(), instructions);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
