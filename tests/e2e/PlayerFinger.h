#pragma once
// A player's finger for end-to-end tests in a headless runner: taps UI elements by name and
// draws strokes given in world units, through the same input queue as real touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScreenPoint.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/tools/ScriptedRound.h"

namespace hl::e2e {

inline GameObject* FindActiveUnder(Transform* node, const std::string& name) {
    if (node->gameObject()->name() == name && node->gameObject()->activeInHierarchy())
        return node->gameObject();
    for (Transform* child : node->children())
        if (GameObject* found = FindActiveUnder(child, name)) return found;
    return nullptr;
}

// An active object of the active scene (or of the long-lived ones) by name.
inline GameObject* FindActive(const std::string& name) {
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()})
        for (GameObject* root : scene->rootObjects())
            if (GameObject* found = FindActiveUnder(root->transform(), name)) return found;
    return nullptr;
}

// A tap on the middle of the named element.
inline void Tap(HeadlessRunner& runner, const std::string& name) {
    GameObject* target = FindActive(name);
    ASSERT_NE(target, nullptr) << name;
    auto point = ScreenCentreOf(target);
    ASSERT_TRUE(point) << name;
    runner.TouchDown(*point);
    runner.AdvanceFrames(2);
    runner.TouchUp(*point);
    runner.AdvanceFrames(2);
}

// Draws "x,y x,y ..." (world units) at about 8 units per second, like a finger.
inline void Draw(HeadlessRunner& runner, const std::string& stroke) {
    std::vector<Vec2> points;
    std::string error;
    ASSERT_TRUE(ScriptedRound::ParseStroke(stroke, points, &error)) << error;
    ASSERT_NE(Camera::main(), nullptr);
    auto screen = [](Vec2 w) {
        Vec3 s = Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
        return Vec2{s.x, s.y};
    };
    runner.TouchDown(screen(points.front()));
    runner.AdvanceFrames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int k = 1; k <= 4; ++k) {
            Vec2 p = points[i - 1] + (points[i] - points[i - 1]) * (k / 4.0f);
            runner.TouchMove(screen(p));
            runner.AdvanceFrames(1);
        }
    }
    runner.TouchUp(screen(points.back()));
    runner.AdvanceFrames(1);
}

}  // namespace hl::e2e
