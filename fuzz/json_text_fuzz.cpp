// The JSON reader held against nlohmann's parser: any text is read to the same value, or refused
// at the same byte in the same words; read with a pick, it is the same value pruned, or the same
// refusal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/support/JsonReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nlohmann::json pick = {{"groups", {{"*", {{"*", {{"path", true}, {"pivot", true}}}}}}},
                                        {"a", true}};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why = hl::reference::DisagreementWithReference(text);
    if (why.empty()) why = hl::reference::DisagreementOfPick(text, pick);
    if (!why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::abort();
    }
    return 0;
}
