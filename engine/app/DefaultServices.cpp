// Connects the engine's display and sound modules to the app shell's start-up and shutdown.
#include "engine/app/PlatformServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"

namespace hl {
namespace {
struct DefaultServices {
    DefaultServices() {
        PlatformServices::Register(
            0, [](SDL_Renderer* renderer, bool) { RenderContext::Init(renderer); },
            [] { RenderContext::Shutdown(); });
        // Headless runs play silently (the players still keep their state).
        PlatformServices::Register(
            10, [](SDL_Renderer*, bool headless) { if (!headless) AudioSystem::Init(); },
            [] { AudioSystem::Shutdown(); });
        // The window shell says where the frame goes; the render system draws bars around it.
        PlatformServices::SetPresentAreaListener([](const SDL_Rect& area) {
            RenderSystem::SetPresentArea(area.x, area.y, area.w, area.h);
        });
        // A reset of the engine also ends every tween.
        FrameHooks::Add(FrameStage::EngineReset, [] { Tweens::KillAll(false); });
        // Scene changes drop the sprites that nothing uses any more.
        SceneManager::SetUnusedAssetsReleaser([] { Sprite::ReleaseUnused(); });
    }
};
const DefaultServices g_defaultServices;
}  // namespace
}  // namespace hl
