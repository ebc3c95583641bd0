/*
 * Holds the ordered file list of each scene and turns such a list into work. The builders pass a
 * list to SpawnSceneDocuments, which copies the files at once. SceneLoadWork instead makes steps
 * that load the same templates ahead of time and then prepare their art.
 */
#include "game/scenes/SceneDocuments.h"

#include <filesystem>
#include <memory>

#include "engine/assets/ContentLoader.h"
#include "engine/platform/Log.h"
#include "engine/ui/ArtPreparation.h"
#include "game/scenes/SceneContent.h"

namespace hl {

const std::vector<SceneDocument>& BootSceneDocuments() {
    static const std::vector<SceneDocument> documents{{"scenes/boot.json", false},
                                                      {"scenes/boot_round.json", true},
                                                      {"scenes/boot_ui.json", true},
                                                      {"scenes/boot_services.json", true}};
    return documents;
}

const std::vector<SceneDocument>& MenuSceneDocuments() {
    static const std::vector<SceneDocument> documents{{"scenes/menu.json", false},
                                                      {"scenes/menu_ui.json", true}};
    return documents;
}

// The world of the game scene, then the round's models and screens, then the in-game screen,
// then the player's helps.
const std::vector<SceneDocument>& GameSceneDocuments() {
    static const std::vector<SceneDocument> documents{{"scenes/game.json", false},
                                                      {"scenes/game_round.json", true},
                                                      {"scenes/game_hud.json", true},
                                                      {"scenes/game_effects.json", true},
                                                      {"scenes/game_assist.json", true}};
    return documents;
}

// Results are ignored: a document that fails to load doesn't stop the ones after it.
void SpawnSceneDocuments(const std::vector<SceneDocument>& documents) {
    for (const SceneDocument& d : documents) {
        if (d.isOptional)
            SpawnOptionalSceneContent(d.address);
        else
            SpawnSceneContent(d.address);
    }
}

namespace {
bool Exists(const SceneDocument& d) {
    // A required document counts as present without a look at the disk, so it gets a load step
    // even when its file is gone.
    return !d.isOptional || std::filesystem::exists(ContentLoader::ResolvePath(d.address));
}
}  // namespace

// With five documents of which one optional file is missing, this gives four load steps and the
// art step, five in all.
std::vector<SceneManager::LoadStep> SceneLoadWork(const std::vector<SceneDocument>& documents) {
    std::vector<SceneManager::LoadStep> steps;
    std::vector<std::string> present;
    for (const SceneDocument& d : documents) {
        if (!Exists(d)) continue;
        present.push_back(d.address);
        // A file that fails here fails again, logged, when the builder copies it.
        steps.push_back([address = d.address] {
            ContentLoader::LoadTemplate(address);
            return 1.0f;
        });
    }
    // Shared, so that the preparation outlives this function and repeated calls of the step
    // continue the same one.
    auto art = std::make_shared<ArtPreparation>();
    steps.push_back([art, present] {
        // The roots are gathered on the first call, not while the steps are being made, because
        // the templates enter the cache only when the earlier steps run. The cache test leaves out
        // a file that failed, instead of loading it again here.
        if (!art->IsStarted()) {
            std::vector<const GameObject*> roots;
            for (const std::string& address : present)
                if (ContentLoader::IsCached(address))
                    roots.push_back(ContentLoader::LoadTemplate(address));
            art->Start(roots);
        }
        return art->Advance();
    });
    return steps;
}

}  // namespace hl
