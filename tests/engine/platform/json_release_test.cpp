// Releasing a parsed document frees it depth first: the deepest text the reader accepts, wide
// objects and arrays of every kind of value all go, and the value is null afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/JsonRelease.h"
#include "engine/platform/JsonText.h"

namespace hl {
namespace {

TEST(JsonReleaseTest, DeepAndWideDocumentsAreFreedAndLeftNull) {
    std::string deepest;
    for (int i = 0; i < _constMaxJsonDepth; ++i) deepest += i % 2 ? "{\"k\":" : "[";
    deepest += "\"a string longer than the short-string buffer\"";
    for (int i = _constMaxJsonDepth - 1; i >= 0; --i) deepest += i % 2 ? "}" : "]";
    std::string wide = "{";
    for (int i = 0; i < 500; ++i)
        wide += (i ? ",\"" : "\"") + std::to_string(i) + "\":[1,-2,3.5,true,null,\"s\",{},[],{\"x\":[[]]}]";
    wide += "}";
    for (const std::string& text : {deepest, wide, std::string("[]"), std::string("7")}) {
        nlohmann::json value;
        std::string error;
        ASSERT_TRUE(ParseJsonText(text, "test", value, &error)) << error;
        ReleaseJson(value);
        EXPECT_TRUE(value.is_null()) << text.substr(0, 40);
    }
    nlohmann::json scoped = nlohmann::json::parse(wide);
    { JsonReleaseScope release(scoped); }
    EXPECT_TRUE(scoped.is_null());
}

}  // namespace
}  // namespace hl
