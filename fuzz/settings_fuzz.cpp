// The settings loader: any settings.json is loaded or refused with a message, and whatever was
// loaded can be described (the --help text) without throwing.
#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    const auto file = fuzz::WriteInput("settings.json", data, size);
    Settings settings;
    settings.LoadFile(file);
    settings.Override("store.flavour", "\xff\xfe", Settings::Source::CommandLine);
    (void)settings.Describe();
    (void)settings.GetInt("window.width", 540);
    (void)settings.GetFloat("frame.target_rate", 60);
    return 0;
}
