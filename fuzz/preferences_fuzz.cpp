// The preferences file decoder: any bytes on disk give a store (maybe empty) and a file kept
// aside, never a crash; what was kept saves and reads back the same.
#include "FuzzSupport.h"
#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    std::error_code ignored;
    std::filesystem::remove_all(fuzz::Folder() / "prefs", ignored);
    const auto file = fuzz::WriteInput("prefs/preferences.json", data, size);
    Preferences preferences;
    preferences.Open(file);
    preferences.SetInt("sfx_val", 1);
    if (preferences.Save()) {
        Preferences reread;
        if (!reread.Open(file) || reread.GetInt("sfx_val", -1) != 1) std::abort();
    }
    return 0;
}
