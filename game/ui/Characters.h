#pragma once
// The pet's pictures in every skin: one sprite list per skin, in Skin order. Entry k of every
// list is the picture for slot k of the screens that show the pet (home screen, mode completed),
// so all lists follow the same slot order. A small data asset stored as JSON, e.g.
// content/skins/characters.json:
//
//   {"listOfDogeSprites": ["art/pets/doge_male_idle.svg", ...], "listOfPandaSprites": [...], ...}
//
// Load returns the same shared object for the same address every time.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/render/Sprite.h"
#include "game/core/GameTypes.h"

namespace hl {

class Characters {
public:
    std::vector<SpritePtr> listOfDogeSprites;
    std::vector<SpritePtr> listOfPandaSprites;
    std::vector<SpritePtr> listOfFrogSprites;
    std::vector<SpritePtr> listOfBearSprites;
    std::vector<SpritePtr> listOfZombieSprites;
    std::vector<SpritePtr> listOfChickSprites;
    std::vector<SpritePtr> listOfDogSprites;
    std::vector<SpritePtr> listOfPigSprites;
    std::vector<SpritePtr> listOfTigerSprites;
    std::vector<SpritePtr> listOfCatSprites;

    // The JSON key of each list, in Skin order.
    static const std::array<const char*, 10>& ListNames();

    // The asset at a content address (cached); null with *error set when it cannot be read.
    static std::shared_ptr<Characters> Load(const std::string& address,
                                            std::string* error = nullptr);
    // Builds an asset from JSON already in memory (tests, tools); not cached.
    static std::shared_ptr<Characters> FromJson(const Json& json, const std::string& address,
                                                std::string* error = nullptr);
    static void ReleaseCache();

    // The list of one skin (empty for a value outside the ten skins).
    const std::vector<SpritePtr>& SpritesOf(Skin skin) const;
    // Slot k of one skin; null when that list has no such slot.
    SpritePtr SpriteOf(Skin skin, int slot) const;

    const std::string& address() const { return _address; }

private:
    std::vector<SpritePtr>* ListAt(std::size_t index);
    std::string _address;
};

using CharactersPtr = std::shared_ptr<Characters>;

// A content address string naming a Characters asset, or null for none.
template <>
struct FieldCodec<CharactersPtr> {
    static bool Read(const Json& j, CharactersPtr& out, LoadContext& ctx);
};

}  // namespace hl
