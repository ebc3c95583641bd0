// The rules every level file keeps, checked when it is loaded: a level with no pet or no
// beehive cannot be played, and a pet placed outside the level falls off the screen at once.
// The level is what the camera shows of it on a 9:16 portrait screen: the camera sits at the
// origin and fits the tile map's extent (CameraResizeManager).
// Such a file is refused with its name and the place of the fault instead of spawning a round
// that can never end well.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Tilemap.h"

namespace hl {
namespace {

std::string Point(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
    return text;
}

bool CheckLevel(GameObject& root, LoadContext& ctx) {
    const Tilemap* map = root.GetComponent<Tilemap>();
    const Vec3 extent = map ? map->localBounds().size : Vec3{};
    const bool hasBounds = extent.x > 0 || extent.y > 0;
    const float halfWidth = std::max(extent.x, extent.y * 9.0f / 16.0f) * 0.5f;
    const float halfHeight = std::max(extent.y, extent.x * 16.0f / 9.0f) * 0.5f;
    const Vec3 lo{-halfWidth, -halfHeight, 0}, hi{halfWidth, halfHeight, 0};
    int pets = 0, hives = 0;
    const auto& children = root.transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        const bool isPet = child->CompareTag("Frog SpawnPoint") ||
                           child->CompareTag("FemaleFrog SpawnPoint");
        if (child->CompareTag("Beehive SpawnPoint")) ++hives;
        if (!isPet) continue;
        ++pets;
        const Vec3 p = children[i]->localPosition();
        if (hasBounds && (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y)) {
            ctx.path = "/children/" + std::to_string(i) + "/position";
            return ctx.Fail("the pet marker \"" + child->name() + "\" at " + Point(p) +
                            " lies outside the level " + Point(lo) + " to " + Point(hi));
        }
    }
    ctx.path = "/children";
    if (pets == 0) return ctx.Fail("a level needs a child tagged \"Frog SpawnPoint\" (the pet)");
    if (hives == 0) return ctx.Fail("a level needs a child tagged \"Beehive SpawnPoint\"");
    return true;
}

const bool g_isRegistered = [] {
    ContentLoader::AddCheck("levels/", CheckLevel);
    return true;
}();

}  // namespace
}  // namespace hl
