// Releasing a drawn line (the body becomes dynamic and its edge goes) in one call leaves the world
// exactly as the type change followed by disabling the edge does: bodies, broad-phase tree,
// contact list and every report, right after the release and while play goes on.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace hl::test {
namespace {

// Writes every report its object hears, with the step and the other collider, into one log.
class ReportLog : public Behaviour {
public:
    static std::vector<std::string>* log;
    static std::uint64_t firstSerial;
    static int step;
    void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c.collider, &c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c.collider, &c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.collider, &c); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("trigger enter", other, nullptr); }
    void OnTriggerStay2D(Collider2D* other) override { Note("trigger stay", other, nullptr); }
    void OnTriggerExit2D(Collider2D* other) override { Note("trigger exit", other, nullptr); }

private:
    void Note(const char* kind, const Collider2D* other, const Collision2D* c) {
        std::string line = std::to_string(step) + " " + gameObject()->name() + " " + kind + " " +
                           other->gameObject()->name() + "#" +
                           std::to_string(other->creationSerial() - firstSerial);
        if (c) {
            for (const ContactPoint2D& p : c->contacts)
                line += " " + Bits(p.point.x) + Bits(p.point.y) + Bits(p.normal.x) + Bits(p.normal.y);
            line += " v" + Bits(c->relativeVelocity.x) + Bits(c->relativeVelocity.y);
        }
        log->push_back(line);
    }
    static std::string Bits(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        char s[10];
        std::snprintf(s, sizeof s, "%08x", u);
        return s;
    }
};
std::vector<std::string>* ReportLog::log = nullptr;
std::uint64_t ReportLog::firstSerial = 0;
int ReportLog::step = 0;

std::string Hex(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    char s[10];
    std::snprintf(s, sizeof s, "%08x ", u);
    return s;
}
std::string Hex(b2Vec2 v) { return Hex(v.x) + Hex(v.y); }

// Everything Box2D holds that play depends on, as text: fixtures are named by the index of their
// body in the world's list and their own index in the body's list.
std::vector<std::string> Snapshot(b2World& world) {
    std::vector<std::string> out;
    std::map<const b2Fixture*, std::string> names;
    int bi = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext(), ++bi) {
        int fi = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext(), ++fi)
            names[f] = std::to_string(bi) + "." + std::to_string(fi);
        out.push_back("body " + std::to_string(bi) + " type " + std::to_string(b->GetType()) +
                      " p " + Hex(b->GetPosition()) + "a " + Hex(b->GetAngle()) + "v " +
                      Hex(b->GetLinearVelocity()) + "w " + Hex(b->GetAngularVelocity()) +
                      "m " + Hex(b->GetMass()) + "I " + Hex(b->GetInertia()) + "lc " +
                      Hex(b->GetLocalCenter()) + "wc " + Hex(b->GetWorldCenter()) + "awake " +
                      std::to_string(b->IsAwake()) + " shapes " + std::to_string(fi));
    }
    // The tree: every proxy in the order a query over everything walks it, with its fat box.
    struct TreeWalk {
        const b2BroadPhase* broadPhase;
        const std::map<const b2Fixture*, std::string>* names;
        std::vector<std::string>* out;
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(id));
            const b2AABB& box = broadPhase->GetFatAABB(id);
            out->push_back("proxy " + std::to_string(id) + " " + names->at(proxy->fixture) + "/" +
                           std::to_string(proxy->childIndex) + " " + Hex(box.lowerBound) +
                           Hex(box.upperBound));
            return true;
        }
    };
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    TreeWalk walk{&broadPhase, &names, &out};
    b2AABB everything;
    everything.lowerBound.Set(-1e6f, -1e6f);
    everything.upperBound.Set(1e6f, 1e6f);
    broadPhase.Query(&walk, everything);
    out.push_back("tree height " + std::to_string(world.GetTreeHeight()) + " balance " +
                  std::to_string(world.GetTreeBalance()) + " quality " +
                  Hex(world.GetTreeQuality()) + " proxies " + std::to_string(world.GetProxyCount()));
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        out.push_back("contact " + names.at(c->GetFixtureA()) + "/" +
                      std::to_string(c->GetChildIndexA()) + " " + names.at(c->GetFixtureB()) +
                      "/" + std::to_string(c->GetChildIndexB()) + " touching " +
                      std::to_string(c->IsTouching()) + " points " +
                      std::to_string(c->GetManifold()->pointCount));
    return out;
}

struct ReleaseCase {
    const char* name;
    Vec2 lineVelocity;   // of the kinematic line before the release
    float lineSpin;      // degrees per second
    int stepsBefore;     // steps with the crowd resting on and passing through the line
};

// What a release leaves: the world right after it and 120 steps later, and every report.
struct Outcome {
    std::vector<std::string> afterRelease, afterPlay, reports;
    int exitsAtRelease = 0;
};

// Names the first line that differs rather than printing both lists whole.
void ExpectSameLines(const std::vector<std::string>& a, const std::vector<std::string>& b,
                     const char* what) {
    SCOPED_TRACE(what);
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << "line " << i << " differs:\n  " << a[i] << "\n  " << b[i];
            return;
        }
    EXPECT_EQ(a.size(), b.size());
}

}  // namespace

class LineReleaseTest : public PhysicsTest {
protected:
    // A long kinematic line in the air (a circle per point and the edge), balls resting on it,
    // a box sinking through it, a trigger across it, a kinematic bee in it and one beside it.
    Outcome Play(const ReleaseCase& c, bool inOneCall) {
        ResetEngineState();
        PhysicsWorld::Reset();
        Outcome out;
        ReportLog::log = &out.reports;
        ReportLog::step = 0;
        ReportLog::firstSerial = 0;
        GameObject* ground = Ground({0, -3}, {30, 1});
        ReportLog::firstSerial = ground->GetComponent<BoxCollider2D>()->creationSerial();
        ground->AddComponent<ReportLog>();

        GameObject* line = Object("Line", {0.4f, 0.2f}, 10);
        auto* body = line->AddComponent<Rigidbody2D>();
        body->SetIsKinematic(true);
        auto* edge = line->AddComponent<EdgeCollider2D>();
        edge->SetEdgeRadius(0.1f);
        line->AddComponent<ReportLog>();
        std::vector<Vec2> points;
        for (int i = 0; i < 300; ++i) {
            Vec2 p{-4.5f + 0.03f * i, 0.3f * std::sin(i * 0.02f)};
            points.push_back(p);
            auto* circle = line->AddComponent<CircleCollider2D>();
            circle->SetRadius(0.1f);
            circle->SetOffset(p);
        }
        edge->SetPoints(points);

        for (int i = 0; i < 5; ++i) {
            GameObject* ball = Object("Ball", {-3.8f + 1.7f * i, 0.9f + 0.2f * i});
            ball->AddComponent<Rigidbody2D>();
            ball->AddComponent<CircleCollider2D>()->SetRadius(0.15f + 0.05f * i);
            ball->AddComponent<ReportLog>();
        }
        Rigidbody2D* sinker = BoxBody("Sinker", {1.1f, 0.6f}, RigidbodyType2D::Dynamic, {0.3f, 0.3f});
        sinker->gameObject()->AddComponent<ReportLog>();
        Rigidbody2D* trigger = BoxBody("Trigger", {-1.0f, 0.2f}, RigidbodyType2D::Dynamic, {0.4f, 1.2f});
        trigger->SetGravityScale(0);
        trigger->gameObject()->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        trigger->gameObject()->AddComponent<ReportLog>();
        for (float x : {2.5f, 3.9f}) {
            GameObject* bee = Object("Bee", {x, 0.1f});
            bee->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
            bee->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
            bee->AddComponent<ReportLog>();
        }

        body->SetVelocity(c.lineVelocity);
        body->SetAngularVelocity(c.lineSpin);
        for (ReportLog::step = 1; ReportLog::step <= c.stepsBefore; ++ReportLog::step) Steps(1);

        std::size_t heard = out.reports.size();
        if (inOneCall) {
            body->SetBodyTypeAndDisable(RigidbodyType2D::Dynamic, edge);
        } else {
            body->SetIsKinematic(false);
            edge->SetEnabled(false);
        }
        // The body takes its own mass back lazily (before the next step or a read of it): look at
        // it as any reader through the layer does.
        body->worldCenterOfMass();
        out.afterRelease = Snapshot(*PhysicsWorld::Get().native());
        Steps(1);  // the exits go out with the next step's reports
        for (std::size_t i = heard; i < out.reports.size(); ++i)
            if (out.reports[i].find("exit") != std::string::npos) out.exitsAtRelease++;
        for (int i = 0; i < 120; ++i, ++ReportLog::step) Steps(1);
        out.afterPlay = Snapshot(*PhysicsWorld::Get().native());
        ReportLog::log = nullptr;
        return out;
    }
};

TEST_F(LineReleaseTest, OneCallLeavesTheWorldAndTheReportsAsTypeChangeThenDisable) {
    const ReleaseCase cases[] = {
        {"resting line", {0, 0}, 0, 40},
        {"moving, turning line", {0.3f, -0.2f}, 12, 25},
        {"just drawn", {0, 0}, 0, 3},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome twoCalls = Play(c, false);
        Outcome oneCall = Play(c, true);
        // The scene must really end contacts of the edge and of the circles, sensors among them.
        EXPECT_GT(twoCalls.exitsAtRelease, 8);
        EXPECT_EQ(twoCalls.exitsAtRelease, oneCall.exitsAtRelease);
        ExpectSameLines(twoCalls.afterRelease, oneCall.afterRelease, "world after the release");
        ExpectSameLines(twoCalls.afterPlay, oneCall.afterPlay, "world after 120 steps");
        ExpectSameLines(twoCalls.reports, oneCall.reports, "reports");
    }
}

}  // namespace hl::test
