// Connects the engine's display and sound modules to the app shell's start-up and shutdown.
#include "engine/app/PlatformServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderContext.h"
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
        // A reset of the engine also ends every tween.
        FrameHooks::Add(FrameStage::EngineReset, [] { Tweens::KillAll(false); });
        // Scene changes drop the sprites that nothing uses any more.
        SceneManager::SetUnusedAssetsReleaser([] { Sprite::ReleaseUnused(); });
    }
};
const DefaultServices g_defaultServices;
}  // namespace
}  // namespace hl
