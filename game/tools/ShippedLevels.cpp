/*
 * Lists the levels the game ships by reading the theme lists from the boot scene's GameManager.
 * All loads each theme in turn and numbers its levels; OfMode filters that result, and
 * TestingThemes returns only theme addresses.
 */
#include "game/tools/ShippedLevels.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentLoader.h"
#include "game/core/GameThemeLevels.h"

namespace hl {
namespace {

constexpr const char* kBootScene = "scenes/boot.json";

// The theme addresses of one field of the boot scene's GameManager.
bool BootThemeList(const char* field, std::vector<std::string>& out, std::string* error) {
    Json boot;
    if (!ContentLoader::ReadJson(kBootScene, boot, error)) return false;
    // Searches the direct children of the scene root only, and the first GameManager having the
    // field wins.
    for (const Json& child : boot.value("children", Json::array()))
        for (const Json& component : child.value("components", Json::array()))
            if (component.value("type", "") == "GameManager" && component.contains(field)) {
                // Appends to out, so callers pass an empty list.
                for (const Json& a : component[field]) out.push_back(a.get<std::string>());
                return true;
            }
    if (error) *error = std::string(kBootScene) + ": no GameManager with " + field;
    return false;
}

}  // namespace

std::string ShippedLevels::NameOf(const std::string& address) {
    // Drops folders and the last extension: "levels/S_Level1.json" gives "S_Level1".
    return std::filesystem::path(address).stem().string();
}

bool ShippedLevels::All(std::vector<ShippedLevel>& out, std::string* error) {
    out.clear();
    std::vector<std::string> themes;
    if (!BootThemeList("_arrayOfGameThemes", themes, error)) return false;
    // A theme's position in the list is its mode, so reordering either one changes which mode a
    // level belongs to. Themes beyond the last mode are ignored.
    for (std::size_t m = 0; m < themes.size() && m < EnumNames<GameMode>::names.size(); ++m) {
        auto list = GameThemeLevels::Load(themes[m], error);
        if (!list) return false;
        for (std::size_t i = 0; i < list->arrayOfAssetLevels.size(); ++i) {
            const std::string& address = list->arrayOfAssetLevels[i];
            // Level numbers start at 1, so index 0 becomes level 1.
            out.push_back({static_cast<GameMode>(m), static_cast<int>(i) + 1, address, NameOf(address)});
        }
    }
    return true;
}

bool ShippedLevels::OfMode(GameMode mode, std::vector<ShippedLevel>& out, std::string* error) {
    // Collecting into a local list leaves out unchanged when loading fails.
    std::vector<ShippedLevel> all;
    if (!All(all, error)) return false;
    out.clear();
    for (auto& l : all)
        if (l.mode == mode) out.push_back(l);
    return true;
}

bool ShippedLevels::TestingThemes(std::vector<std::string>& addresses, std::string* error) {
    addresses.clear();
    return BootThemeList("_arrayOfTestingThemes", addresses, error);
}

}  // namespace hl
