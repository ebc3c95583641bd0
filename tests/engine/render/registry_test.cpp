// Rendering components named in content files.
#include <gtest/gtest.h>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"

using namespace hl;

// Parses one JSON object that lists six rendering components, has ContentLoader turn it into a
// template, and reads the parsed values back from an instantiated copy. Values therefore pass
// through both the parser and the copying done by Instantiate. Engine state is global, so it is
// reset before the objects are made and again at the end.
TEST(RenderContentTest, ComponentsAreBuiltFromJson) {
    ResetEngineState();
    Json json = Json::parse(R"({
      "name": "Level",
      "components": [
        {"type": "Tilemap", "tiles": [[0, 0, "art/scenery/spring_ground.svg"],
                                       {"x": -3, "y": -2, "w": 2, "h": 1, "sprite": "art/scenery/spring_wall.svg"}]},
        {"type": "SpriteRenderer", "sprite": "art/pets/dog_female_idle.svg", "color": [1, 0, 0, 0.5],
         "flipY": true, "sortingOrder": 3, "maskInteraction": "VisibleOutsideMask"},
        {"type": "SpriteMask", "sprite": "art/creatures/beehive_mask_front.svg"},
        {"type": "Camera", "orthographicSize": 8, "depth": 2, "backgroundColor": [0, 0, 0, 1]},
        {"type": "LineRenderer", "startWidth": 0.2, "endWidth": 0.1, "sortingOrder": 4,
         "gradient": {"colorKeys": [{"color": [1, 0, 0], "time": 0}, {"color": [0, 0, 1], "time": 1}],
                      "alphaKeys": [{"alpha": 1, "time": 0}]},
         "positions": [[0, 0], [1, 1]]},
        {"type": "ParticleSystem", "duration": 2, "loop": true, "bursts": [{"time": 0, "count": 7}],
         "startSpeed": [1, 2], "shape": "Point", "sizeOverLifetime": [1, 0], "playOnAwake": false}
      ]
    })");
    std::string error;
    GameObject* t = ContentLoader::BuildTemplate(json, "tests/render.json", &error);
    // ASSERT_TRUE leaves the test on failure, so a null template never reaches Instantiate, and
    // the loader's message is printed.
    ASSERT_TRUE(t) << error;
    GameObject* o = Instantiate(t);

    auto* map = o->GetComponent<Tilemap>();
    ASSERT_TRUE(map);
    // One cell comes from the array entry and two from the 2 x 1 rectangle.
    EXPECT_EQ(map->tileCount(), 3);
    EXPECT_EQ(map->localBounds().size, Vec3(4, 3, 0));  // cells -3..0 by -2..0
    auto* sprite = o->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite && sprite->sprite());
    // A missing picture still gives a non-null sprite, so the pointer check above cannot show that
    // the file was found.
    EXPECT_FALSE(sprite->sprite()->IsPlaceholder());
    EXPECT_EQ(sprite->color(), Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(sprite->flipY());
    EXPECT_EQ(sprite->sortingOrder(), 3);
    EXPECT_EQ(sprite->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(o->GetComponent<SpriteMask>()->sprite());
    EXPECT_EQ(o->GetComponent<Camera>()->orthographicSize(), 8);
    EXPECT_EQ(o->GetComponent<Camera>()->depth(), 2);
    auto* line = o->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->sortingOrder(), 4);
    EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
    // Blue runs from 0 at time 0 to 1 at time 1, hence 0.5 halfway.
    EXPECT_NEAR(line->colorGradient().Evaluate(0.5f).b, 0.5f, 1e-5f);
    auto* ps = o->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->settings().isLooping);
    EXPECT_EQ(ps->settings().bursts.size(), 1u);
    // The pair [1, 2] is read as a range, with the second number as its maximum.
    EXPECT_EQ(ps->settings().startSpeed.max, 2);
    EXPECT_EQ(ps->settings().sizeOverLifetimeEnd, 0);
    // Instantiating would start a system that plays on awake; the false in the JSON must survive
    // the copy.
    EXPECT_FALSE(ps->isPlaying());
    // A copy sorts after the original.
    EXPECT_TRUE(Renderer2D::DrawsBefore(t->GetComponent<SpriteRenderer>(), sprite));
    ResetEngineState();
}
