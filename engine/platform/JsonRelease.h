#pragma once
// Freeing a whole parsed document cheaply. nlohmann's value frees a tree without recursion by
// moving every value of it onto a stack of its own first (a stack that grows as it goes); the
// trees the game reads are at most _constMaxJsonDepth deep (the reader refuses deeper ones), so
// freeing them depth first, each container emptied before it goes, is safe and costs far less.
#include <nlohmann/json_fwd.hpp>

namespace hl {

// Frees everything value holds; value is null afterwards.
void ReleaseJson(nlohmann::json& value);

// Releases a document when the scope that read it ends.
class JsonReleaseScope {
public:
    explicit JsonReleaseScope(nlohmann::json& value) : _value(value) {}
    ~JsonReleaseScope() { ReleaseJson(_value); }
    JsonReleaseScope(const JsonReleaseScope&) = delete;
    JsonReleaseScope& operator=(const JsonReleaseScope&) = delete;

private:
    nlohmann::json& _value;
};

}  // namespace hl
