#pragma once
// Ends a run that has written everything it must (its report, saved progress, the log) without
// taking the engine apart first: freeing every object, component and physics body of the last
// scene one by one costs a headless round more than any of its frames, and the system frees a
// process's memory at once. Output streams and the log file are flushed and closed first.
// Builds with AddressSanitizer keep the normal teardown (the function returns `code`), so the
// tests still check that it is clean.
namespace hl {

// Does not return, except in a sanitizer build, where it returns `code` for main to return.
int EndProcessNow(int code);

}  // namespace hl
