#include "engine/platform/JsonRelease.h"

#include <nlohmann/json.hpp>

namespace hl {
namespace {

// Empties every container below value, deepest first, so that when each is destroyed it holds
// only scalars, strings and empty containers: nlohmann's destructor then has nothing to move.
void EmptyContainers(nlohmann::json& value) {
    if (value.is_object()) {
        auto& members = value.get_ref<nlohmann::json::object_t&>();
        for (auto& member : members)
            if (member.second.is_structured()) EmptyContainers(member.second);
        members.clear();
    } else if (value.is_array()) {
        auto& items = value.get_ref<nlohmann::json::array_t&>();
        for (auto& item : items)
            if (item.is_structured()) EmptyContainers(item);
        items.clear();
    }
}

}  // namespace

void ReleaseJson(nlohmann::json& value) {
    EmptyContainers(value);
    value = nullptr;
}

}  // namespace hl
