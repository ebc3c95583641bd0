/*
 * Flushes the log and output streams and ends the process on the spot, or just returns the code
 * under AddressSanitizer.
 */
#include "engine/app/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/platform/Log.h"

namespace hl {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kIsTeardownChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kIsTeardownChecked = true;
#else
constexpr bool kIsTeardownChecked = false;
#endif
#else
constexpr bool kIsTeardownChecked = false;
#endif

}  // namespace

int EndProcessNow(int code) {
    if (kIsTeardownChecked) return code;
    Log::CloseFile();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // _Exit runs no destructors or atexit handlers and need not flush streams, hence the steps
    // above.
    std::_Exit(code);
}

}  // namespace hl
