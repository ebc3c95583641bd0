#pragma once
// Our own JSON reader over text in memory. It builds exactly the value nlohmann's parser builds
// from the same text (integers without sign stay unsigned, negative ones signed, the rest doubles
// rounded the same way; the last of duplicate keys wins; \u escapes and surrogate pairs decoded
// alike) and refuses exactly the texts it refuses, describing the first fault in its words and at
// its place. It costs a fraction of that parser: content is most of what a headless round reads.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace hl {

struct JsonFault {
    std::size_t byte = 0;  // offset of the byte the fault was found at; text.size() at the end
    std::string what;      // "syntax error while parsing object key - unexpected ','; ..."
};

// Parses text into out (left as it was on a refusal). Containers nested deeper than maxDepth are
// refused at the first bracket too many, so no text can exhaust the stack of the reader or of
// whoever walks the value afterwards.
//
// With a pick, only what it names is kept (a big file read for a few fields): an object keeps the
// members the pick names, or every member when the pick has "*", each whole where the pick says
// true and picked again where it holds an object; an array's items are picked with the pick's
// "*" when it has one. Everything else is checked as thoroughly and dropped, so a text is refused
// with a pick exactly when it is refused without one.
bool ParseJson(std::string_view text, nlohmann::json& out, JsonFault& fault, int maxDepth,
               const nlohmann::json* pick = nullptr);

}  // namespace hl
