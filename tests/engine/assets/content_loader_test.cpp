// Content files: object trees, typed fields, references, nested prefabs and clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/World.h"
#include "TempFolder.h"

using namespace hl;

namespace {
// Checks how JSON text becomes a template tree with typed component fields, and what is reported
// when it cannot. The probe component exposes fields of many types through reflection, and the
// tests read them back from the template or a copy. Most tests hand text straight to the loader;
// the asynchronous one writes files to a temporary content folder and runs engine frames until the
// load is done. The fixture resets the engine before and after each test, so objects and cached
// templates do not carry over.
enum class Mood { Calm, Angry };
}
template <>
struct hl::EnumNames<Mood> {
    // Names stand in the order of the enumerators, so the position in the array is the value:
    // "Angry" at index 1 is Mood::Angry. A new enumerator needs its name at the same position.
    static constexpr std::array names{"Calm", "Angry"};
};

namespace {
class ProbeComponent : public Behaviour {
public:
    // The strings are the keys content uses. A key that is not registered here is an error rather
    // than ignored, as the "sped" case below shows.
    static void Reflect(TypeBuilder<ProbeComponent>& t) {
        t.Field("count", &ProbeComponent::count)
            .Field("speed", &ProbeComponent::speed)
            .Field("label", &ProbeComponent::label)
            .Field("offset", &ProbeComponent::offset)
            .Field("tint", &ProbeComponent::tint)
            .Field("mood", &ProbeComponent::mood)
            .Field("buddy", &ProbeComponent::buddy)
            .Field("spawn", &ProbeComponent::spawn)
            .Field("points", &ProbeComponent::points);
    }
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 offset;
    Color tint;
    Mood mood = Mood::Calm;
    // Written in content as {"ref": id}, where the id belongs to a game object; the loader stores
    // that object's ProbeComponent.
    Ref<ProbeComponent> buddy;
    // Holds a whole object, and the error cases fill it with {"prefab": address} to make the
    // loader fetch another file.
    Ref<GameObject> spawn;
    std::vector<Vec2> points;
};
HL_REGISTER_COMPONENT(ProbeComponent);

GameObject* Build(const char* text, std::string* error) {
    return ContentLoader::BuildTemplate(Json::parse(text), "levels/test.json", error);
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override {
        ContentLoader::ReleaseAll();
        ResetEngineState();
    }
};
}  // namespace

TEST_F(ContentTest, BuildsATreeWithTypedFieldsAndInternalReferences) {
    std::string error;
    // The root refers to "kid" before the child that carries this id appears, and the child refers
    // to itself, so references can only be settled once the objects exist.
    GameObject* root = Build(R"({
        "name": "S_Level1", "tag": "Untagged", "position": [1, 2],
        "components": [{"type": "ProbeComponent", "count": 3, "speed": 1.5, "label": "hi",
                        "offset": [0.5, -1], "tint": "#FF000080", "mood": "Angry",
                        "buddy": {"ref": "kid"}, "points": [[0, 0], [1, 1]]}],
        "children": [{"id": "kid", "name": "Child", "tag": "Frog SpawnPoint", "layer": 8,
                      "active": false, "rotation": 90, "scale": 2,
                      "components": [{"type": "ProbeComponent", "buddy": {"ref": "kid"}}]}]
    })", &error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_TRUE(root->IsTemplate());
    auto* p = root->GetComponent<ProbeComponent>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hi");
    // The last two digits of "#FF000080" are the alpha: hexadecimal 80 is 128, out of 255.
    EXPECT_FLOAT_EQ(p->tint.a, 128 / 255.0f);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->points.size(), 2u);
    GameObject* kid = root->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(kid->tag(), "Frog SpawnPoint");
    EXPECT_EQ(kid->layer(), 8);
    EXPECT_FALSE(kid->activeSelf());
    EXPECT_EQ(p->buddy.Get(), kid->GetComponent<ProbeComponent>());

    // A copy points at its own child, not at the template's.
    GameObject* copy = Instantiate(root);
    GameObject* copyKid = copy->transform()->GetChild(0)->gameObject();
    // Instantiate has to redirect references inside the tree. If it only copied them, the copy's
    // buddy would still be the template's child.
    EXPECT_EQ(copy->GetComponent<ProbeComponent>()->buddy.Get(), copyKid->GetComponent<ProbeComponent>());
    EXPECT_EQ(copy->name(), "S_Level1(Clone)");
}

TEST_F(ContentTest, ErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each place is a path of keys and zero-based indexes, so the fault in the second child is
    // under /children/1. Layers run from 0 to 31, which makes 40 the out-of-range case.
    const Case cases[] = {
        {R"({"components": [{"type": "NoSuchThing"}]})",
         "levels/test.json: /components/0: unknown component \"NoSuchThing\""},
        {R"({"components": [{"type": "ProbeComponent", "sped": 1}]})",
         "levels/test.json: /components/0/sped: unknown field \"sped\" of component ProbeComponent"},
        {R"({"children": [{}, {"components": [{"type": "ProbeComponent", "count": "three"}]}]})",
         "levels/test.json: /children/1/components/0/count: expected an integer"},
        {R"({"components": [{"type": "ProbeComponent", "buddy": {"ref": "ghost"}}]})",
         "levels/test.json: /components/0/buddy: unknown reference \"ghost\""},
        {R"({"layer": 40})", "levels/test.json: /layer: layer must be 0 to 31"},
        {R"({"colour": 1})", "levels/test.json: /colour: unknown key \"colour\""},
        {R"({"components": [{"type": "ProbeComponent", "mood": "Sleepy"}]})",
         "levels/test.json: /components/0/mood: unknown value \"Sleepy\""},
        {R"({"components": [{"type": "ProbeComponent", "spawn": {"prefab": "prefabs/missing.json"}}]})",
         "levels/test.json: /components/0/spawn: cannot load \"prefabs/missing.json\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // Counted before the build, because a load that fails part way must also remove the
        // objects it had already made.
        std::size_t before = World::Get().ObjectCount();
        EXPECT_EQ(Build(c.json, &error), nullptr) << c.json;
        // Searching backwards from position 0 can match only at the start, so this requires the
        // message to begin with the expected text.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
        EXPECT_EQ(World::Get().ObjectCount(), before) << "nothing half built is kept: " << c.json;
    }
}

TEST_F(ContentTest, SyntaxErrorsAndMissingFilesAreReported) {
    std::string error;
    EXPECT_EQ(ContentLoader::LoadTemplate("no/such/file.json", &error), nullptr);
    EXPECT_NE(error.find("no/such/file.json: file not found"), std::string::npos);
}

TEST_F(ContentTest, AsyncInstantiateFinishesOnALaterFrameAndReleaseFreesIt) {
    // Uses a real content file written into a temporary content folder.
    test::TempFolder folder("content-test");
    const std::filesystem::path& dir = folder.Path();
    std::filesystem::create_directories(dir / "prefabs");
    {
        std::ofstream(dir / "prefabs" / "thing.json")
            << R"({"name": "Thing", "components": [{"type": "ProbeComponent", "count": 9}]})";
        std::ofstream(dir / "prefabs" / "broken.json") << R"({"name": )";
    }
    // Must be set before the loads below, since addresses are resolved against this folder.
    setenv("HIVELARK_CONTENT_DIR", dir.c_str(), 1);
    GameObject* parent = GameObject::Create("grid");
    AssetHandle h = AssetLoader::InstantiateAsync("prefabs/thing.json", parent->transform(), false);
    AssetHandle bad = AssetLoader::InstantiateAsync("prefabs/broken.json", parent->transform(), false);
    // The call only starts the work; even a small local file is not finished before a frame has
    // run.
    EXPECT_FALSE(h.isDone());
    RunEngineFrame(1.0 / 60);
    RunEngineFrame(1.0 / 60);
    ASSERT_TRUE(h.isDone());
    // Stops the test here on failure, because the lines below use the result without checking it
    // for null.
    ASSERT_EQ(h.status(), AsyncStatus::Succeeded);
    EXPECT_EQ(h.result()->name(), "Thing(Clone)");
    EXPECT_EQ(h.result()->transform()->parent(), parent->transform());
    EXPECT_EQ(h.result()->GetComponent<ProbeComponent>()->count, 9);
    EXPECT_EQ(bad.status(), AsyncStatus::Failed);
    EXPECT_NE(bad.error().find("prefabs/broken.json: line 1, column 10: syntax error"), std::string::npos) << bad.error();
    // A Ref does not keep its object alive and turns false once the object is gone. After Release
    // and one more frame the instance is destroyed and its template has left the cache.
    Ref<GameObject> instance(h.result());
    h.Release();
    RunEngineFrame(1.0 / 60);
    EXPECT_FALSE(instance);
    EXPECT_FALSE(ContentLoader::IsCached("prefabs/thing.json"));
    unsetenv("HIVELARK_CONTENT_DIR");
}
