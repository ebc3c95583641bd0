// The level, prefab and scene loader: any file under levels/ (with the level rules) or prefabs/
// is built or refused with the file and place; nothing half built stays behind.
#include <stdlib.h>

#include "FuzzSupport.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    static const bool isReady = [] {
        setenv("HIVELARK_CONTENT_DIR", fuzz::Folder().c_str(), 1);
        return true;
    }();
    (void)isReady;
    // The last byte chooses the kind of file, so level rules and plain prefabs are both reached.
    const bool isLevel = size > 0 && (data[size - 1] & 1);
    const std::string address = isLevel ? "levels/fuzz.json" : "prefabs/fuzz.json";
    fuzz::WriteInput(address, data, size);
    std::string error;
    GameObject* built = ContentLoader::LoadTemplate(address, &error);
    if (!built && error.rfind(address, 0) != 0) std::abort();  // a refusal names the file
    ContentLoader::ReleaseAll();
    ResetEngineState();
    return 0;
}
