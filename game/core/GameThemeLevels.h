#pragma once
// The ordered level list of one game mode (or of a screenshot testing theme): a small data asset
// stored as JSON, e.g. content/themes/combo.json:
//
//   {"listOfLevels": ["S_Level1", "S_Level2"],
//    "arrayOfAssetLevels": ["levels/combo/S_Level1.json", "levels/combo/S_Level2.json"]}
//
// Entry i of arrayOfAssetLevels is level number i + 1. Assets are compared by identity (the menus
// find a mode by comparing its asset with GameManager::ArrayOfGameThemes), so Load returns the
// same shared object for the same address every time.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ReflectFwd.h"

namespace hl {

class GameThemeLevels {
public:
    // Authoring list of the mode's level objects; the game reads only arrayOfAssetLevels.
    std::vector<std::string> listOfLevels;
    // Content addresses of the level assets in play order.
    std::vector<std::string> arrayOfAssetLevels;

    // The asset at a content address (cached); null with *error set when it cannot be read.
    static std::shared_ptr<GameThemeLevels> Load(const std::string& address,
                                                 std::string* error = nullptr);
    // Builds an asset from JSON already in memory (tests, tools); not cached.
    static std::shared_ptr<GameThemeLevels> FromJson(const Json& json, const std::string& address,
                                                     std::string* error = nullptr);
    // Forgets the cached assets (the next Load reads the files again).
    static void ReleaseCache();

    // The address it was loaded from ("" for assets made in code).
    const std::string& address() const { return _address; }
    int LevelCount() const { return static_cast<int>(arrayOfAssetLevels.size()); }

private:
    std::string _address;
};

using GameThemeLevelsPtr = std::shared_ptr<GameThemeLevels>;

// A content address string naming a theme asset, or null for none.
template <>
struct FieldCodec<GameThemeLevelsPtr> {
    static bool Read(const Json& j, GameThemeLevelsPtr& out, LoadContext& ctx);
};

}  // namespace hl
