#pragma once
// The game's three scenes, by build index: 0 boot, 1 menu, 2 game.

namespace hl {
class Scene;

constexpr int kBootSceneIndex = 0;
constexpr int kMenuSceneIndex = 1;
constexpr int kGameSceneIndex = 2;

void BuildBootScene(Scene& scene);
void BuildMenuScene(Scene& scene);
void BuildGameScene(Scene& scene);

// Registers the builders with the scene manager.
void RegisterGameScenes();

}  // namespace hl
