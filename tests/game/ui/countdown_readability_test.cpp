// The countdown digit sits on the white face of the clock: it must read at 540 x 960, so its
// colour must stand out from the face (contrast ratio as used for text on screens, at least 4.5).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace hl {
namespace {

double Luminance(const Color& c) {
    auto channel = [](float v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

GameObject* FindByName(GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (Transform* child : root->transform()->children())
        if (GameObject* found = FindByName(child->gameObject(), name)) return found;
    return nullptr;
}

TEST(CountdownReadabilityTest, TheDigitStandsOutFromTheWhiteClockFace) {
    ResetEngineState();
    std::string error;
    GameObject* round = ContentLoader::LoadTemplate("scenes/game_round.json", &error);
    ASSERT_NE(round, nullptr) << error;
    GameObject* label = FindByName(round, "Timer Label");
    ASSERT_NE(label, nullptr);
    Text* digit = label->GetComponent<Text>();
    ASSERT_NE(digit, nullptr);
    const Color face(1, 1, 1, 1);
    EXPECT_GE(Contrast(digit->color(), face), 4.5);
    EXPECT_GE(digit->fontSize(), 48) << "big enough to read at a glance";
    ContentLoader::ReleaseAll();
    ResetEngineState();
}

}  // namespace
}  // namespace hl
