// Connects the engine's display and sound modules to the app shell's start-up and shutdown.
#include "engine/app/PlatformServices.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace hl {
namespace {
struct DefaultServices {
    DefaultServices() {
        PlatformServices::Register(
            0, [](SDL_Renderer* renderer, bool) { RenderContext::Init(renderer); },
            [] { RenderContext::Shutdown(); });
        // Scene changes drop the sprites that nothing uses any more.
        SceneManager::SetUnusedAssetsReleaser([] { Sprite::ReleaseUnused(); });
    }
};
const DefaultServices g_defaultServices;
}  // namespace
}  // namespace hl
