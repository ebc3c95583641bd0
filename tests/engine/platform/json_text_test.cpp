// Nesting and number checks of content JSON look past string literals, however their quotes and
// backslashes fall.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"

namespace hl {
namespace {

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTextTest, BracketsAndQuotesInsideStringsAreNotStructure) {
    const std::string deepText = "\"" + std::string(100, '[') + "\"";
    struct Case {
        std::string text;
        bool isAccepted;
        std::string where;  // the place an error names
    };
    const Case cases[] = {
        {"{\"a\": " + deepText + "}", true, ""},
        {"{\"a\": \"\\\"" + std::string(100, '{') + "\\\\\"}", true, ""},
        {"[\"\\\\\", " + Nested(64) + "]", false, "line 1, column 71"},
        {"[\"\\\\\\\"[\", " + Nested(63) + "]", true, ""},
        {"[\"a\\\"b\", 1e999]", false, "line 1, column 10"},
        {"[\"unterminated " + std::string(100, '['), false, ""},
    };
    for (const Case& c : cases) {
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(ParseJsonText(c.text, "t.json", out, &error), c.isAccepted)
            << c.text << "\n" << error;
        if (!c.where.empty()) {
            EXPECT_NE(error.find(c.where), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace hl
