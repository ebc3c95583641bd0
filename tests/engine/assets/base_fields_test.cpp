// Fields that a base class reflects once for all its kinds (colliders, UI graphics, audio
// players) reach every derived type that content names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/ContentLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"

using namespace hl;

namespace {

// One row of the table: the type name as content spells it, the JSON that sets the base fields,
// and the check run on the component built from them.
struct BaseFieldCase {
    std::string type;
    std::string fields;  // JSON members after "type"
    // Takes the common base, so one signature serves all three families. Each check casts by
    // reference, which throws std::bad_cast and fails the test if the named type does not derive
    // from the expected base.
    std::function<void(Component&)> check;
};

void ExpectColliderFields(Component& c) {
    auto& collider = dynamic_cast<Collider2D&>(c);
    EXPECT_EQ(collider.offset(), Vec2(1.5f, -2));
    EXPECT_TRUE(collider.isTrigger());
    // Stops this helper before the pointer is dereferenced below. It returns only from the helper,
    // so the caller's loop still goes on to the next type.
    ASSERT_TRUE(collider.sharedMaterial());
    EXPECT_FLOAT_EQ(collider.sharedMaterial()->friction, 0.2f);
    EXPECT_FLOAT_EQ(collider.sharedMaterial()->bounciness, 0.5f);
}

void ExpectGraphicFields(Component& c) {
    auto& graphic = dynamic_cast<Graphic&>(c);
    // Exact comparison works because 1, 0 and 0.5 have exact float values.
    EXPECT_EQ(graphic.color(), Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(graphic.raycastTarget());
}

void ExpectAudioFields(Component& c) {
    auto& source = dynamic_cast<AudioSource&>(c);
    EXPECT_TRUE(source.loop());
    EXPECT_TRUE(source.mute());
    EXPECT_FALSE(source.playOnAwake());
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
}

const char* kColliderFields =
    R"("offset": [1.5, -2], "isTrigger": true, "material": {"friction": 0.2, "bounciness": 0.5})";
const char* kGraphicFields = R"("color": [1, 0, 0, 0.5], "raycastTarget": false)";
const char* kAudioFields = R"("loop": true, "mute": true, "playOnAwake": false, "volume": 0.25)";

}  // namespace

TEST(BaseFieldsTest, EveryDerivedTypeReadsItsBaseFields) {
    const BaseFieldCase cases[] = {
        {"BoxCollider2D", kColliderFields, ExpectColliderFields},
        {"CircleCollider2D", kColliderFields, ExpectColliderFields},
        {"CapsuleCollider2D", kColliderFields, ExpectColliderFields},
        {"EdgeCollider2D", kColliderFields, ExpectColliderFields},
        {"Image", kGraphicFields, ExpectGraphicFields},
        {"RawImage", kGraphicFields, ExpectGraphicFields},
        {"Text", kGraphicFields, ExpectGraphicFields},
        {"AudioSource", kAudioFields, ExpectAudioFields},
        {"MusicPlayer", kAudioFields, ExpectAudioFields},
        {"EffectsPlayer", kAudioFields, ExpectAudioFields},
    };
    for (const BaseFieldCase& c : cases) {
        SCOPED_TRACE(c.type);
        ResetEngineState();
        // The raw strings leave the quote around the type name open and close it after the splice.
        // For Image the component reads {"type": "Image", "color": [1, 0, 0, 0.5],
        // "raycastTarget": false}. The comma is always written, so empty fields would not parse.
        Json json = Json::parse(R"({"name": "Holder", "components": [{"type": ")" + c.type +
                                R"(", )" + c.fields + "}]}");
        std::string error;
        GameObject* t = ContentLoader::BuildTemplate(json, "tests/base_fields.json", &error);
        ASSERT_TRUE(t) << error;
        // The copy a scene gets keeps them too.
        GameObject* o = Instantiate(t);
        // Guards the index below, and shows that the copy holds the listed component and no second
        // one.
        ASSERT_EQ(o->components().size(), 1u);
        c.check(*o->components()[0]);
    }
}

TEST(BaseFieldsTest, ABaseFieldOfTheWrongTypeIsRefusedWithItsPlace) {
    ResetEngineState();
    // The type name is valid and "yes" is a string where a bool belongs, so the refusal comes from
    // that field.
    Json json = Json::parse(R"({"name": "Holder",
        "components": [{"type": "CircleCollider2D", "isTrigger": "yes"}]})");
    std::string error;
    EXPECT_FALSE(ContentLoader::BuildTemplate(json, "tests/base_fields.json", &error));
    // The message has to name both the source passed in and the field, so that a content author
    // can find the mistake.
    EXPECT_NE(error.find("tests/base_fields.json"), std::string::npos) << error;
    EXPECT_NE(error.find("isTrigger"), std::string::npos) << error;
}
