/*
 * Reads level lists from JSON and shares them by address. A content field goes through FieldCodec
 * to Load, which answers from the cache or reads the file and has FromJson check it. Errors travel
 * back as text starting with the address.
 */
#include "game/core/GameThemeLevels.h"

#include <map>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/platform/JsonRelease.h"

namespace hl {
namespace {

std::map<std::string, GameThemeLevelsPtr>& Cache() {
    static std::map<std::string, GameThemeLevelsPtr> cache;
    return cache;
}

bool ReadStringList(const Json& json, const char* key, std::vector<std::string>& out,
                    const std::string& address, std::string* error) {
    // A missing key is no error; the list just stays empty.
    if (!json.contains(key)) return true;
    const Json& list = json[key];
    // Builds messages such as address, then ": /listOfLevels/2: expected a string" for a bad third
    // entry.
    auto fail = [&](const std::string& message) {
        if (error) *error = address + ": /" + key + message;
        return false;
    };
    if (!list.is_array()) return fail(": expected an array of addresses");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) return fail("/" + std::to_string(i) + ": expected a string");
        out.push_back(list[i].get<std::string>());
    }
    return true;
}

}  // namespace

GameThemeLevelsPtr GameThemeLevels::FromJson(const Json& json, const std::string& address,
                                             std::string* error) {
    if (!json.is_object()) {
        if (error) *error = address + ": expected an object";
        return nullptr;
    }
    // Unknown keys are refused so that a misspelt list name is reported instead of leaving that
    // list empty; "_comment" is accepted and ignored.
    for (auto& [key, value] : json.items()) {
        if (key != "listOfLevels" && key != "arrayOfAssetLevels" && key != "_comment") {
            if (error) *error = address + ": unknown key \"" + key + "\"";
            return nullptr;
        }
    }
    auto theme = std::make_shared<GameThemeLevels>();
    theme->_address = address;
    if (!ReadStringList(json, "listOfLevels", theme->listOfLevels, address, error) ||
        !ReadStringList(json, "arrayOfAssetLevels", theme->arrayOfAssetLevels, address, error))
        return nullptr;
    return theme;
}

GameThemeLevelsPtr GameThemeLevels::Load(const std::string& address, std::string* error) {
    auto it = Cache().find(address);
    if (it != Cache().end()) return it->second;
    Json json;
    JsonReleaseScope release(json);
    if (!ContentLoader::ReadJson(address, json, error)) return nullptr;
    GameThemeLevelsPtr theme = FromJson(json, address, error);
    // Only a good result is cached, so an address that failed is read again on the next call.
    if (theme) Cache()[address] = theme;
    return theme;
}

void GameThemeLevels::ReleaseCache() {
    // Themes still held elsewhere stay alive through their shared pointers, but a later Load of
    // the same address builds a separate object.
    Cache().clear();
}

bool FieldCodec<GameThemeLevelsPtr>::Read(const Json& j, GameThemeLevelsPtr& out,
                                          LoadContext& ctx) {
    // Null is a valid value meaning no list, unlike an address that fails to load.
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected the address of a level list");
    std::string error;
    out = GameThemeLevels::Load(j.get<std::string>(), &error);
    if (!out) return ctx.Fail(error);
    return true;
}

}  // namespace hl
