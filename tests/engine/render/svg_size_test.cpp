// The declared size of SVG art: what the sprite's nominal size (and so its world size) comes from.
#include <gtest/gtest.h>

#include "engine/render/SvgSize.h"

namespace hl {
namespace {

struct SizeCase {
    const char* document;
    bool found;
    float width, height;
};

TEST(SvgSizeTest, ReadsTheRootElementsSizeOrViewBox) {
    const SizeCase cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", true, 120, 80},
        {R"(<?xml version="1.0"?><svg width='64px' height = " 32.5 px ">)", true, 64, 32.5f},
        // stroke-width is not the width: the attribute name must follow a space.
        {R"(<svg stroke-width="3" viewBox="0 0 40 20">)", true, 40, 20},
        {R"(<svg viewBox="-10,-5, 200 ,100"><rect width="5" height="5"/></svg>)", true, 200, 100},
        {"<svg\n\twidth=\"7\"\n\theight=\"9\"\n>", true, 7, 9},
        // Units other than px, or no size at all: unknown (the art is rasterised to learn it).
        {R"(<svg width="10mm" height="20mm">)", false, 0, 0},
        {R"(<svg viewBox="0 0 -4 4">)", false, 0, 0},
        {R"(<svg width="0" height="10">)", false, 0, 0},
        {R"(<svg width="5">)", false, 0, 0},
        {R"(<g width="5" height="5">)", false, 0, 0},
        {R"(<svg width="5" height="5")", false, 0, 0},
        // Only the root element counts.
        {R"(<svg><rect width="5" height="5"/></svg>)", false, 0, 0},
        {R"(<svg width="." height="4">)", false, 0, 0},
        {R"(<svg width="2.5.1" height="4">)", true, 2.5f, 4},
        // A later good attribute after a broken one of the same name.
        {R"(<svg width=5 width="6" height="4">)", true, 6, 4},
    };
    for (const SizeCase& c : cases) {
        float w = 0, h = 0;
        bool found = SvgDeclaredSize(c.document, w, h);
        EXPECT_EQ(found, c.found) << c.document;
        if (found && c.found) {
            EXPECT_FLOAT_EQ(w, c.width) << c.document;
            EXPECT_FLOAT_EQ(h, c.height) << c.document;
        }
    }
}

}  // namespace
}  // namespace hl
