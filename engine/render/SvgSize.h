#pragma once
// The declared size of an SVG document, read from its root element: its width and height
// attributes (plain numbers, optionally in px), else the last two numbers of its viewBox.
// A small hand-written scanner: art is loaded by the hundred, and a regular expression cost
// more than the rest of a headless round's start-up.
#include <string_view>

namespace hl {

bool SvgDeclaredSize(std::string_view document, float& width, float& height);

}  // namespace hl
