/*
 * Reads a JSON object of sprite address lists into a shared asset and answers lookups by skin and
 * slot. Load checks the cache first and otherwise hands the parsed file to FromJson; the field
 * codec lets scene data name an asset by its address. A skin's numeric value is its index in both
 * ListNames and ListAt.
 */
#include "game/ui/Characters.h"

#include <map>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/platform/JsonRelease.h"

namespace hl {
namespace {

// The map holds shared pointers, so a loaded asset stays alive until ReleaseCache even when nobody
// else uses it.
std::map<std::string, CharactersPtr>& Cache() {
    static std::map<std::string, CharactersPtr> cache;
    return cache;
}

}  // namespace

const std::array<const char*, 10>& Characters::ListNames() {
    static const std::array<const char*, 10> names = {
        "listOfDogeSprites",   "listOfPandaSprites", "listOfFrogSprites", "listOfBearSprites",
        "listOfZombieSprites", "listOfChickSprites", "listOfDogSprites",  "listOfPigSprites",
        "listOfTigerSprites",  "listOfCatSprites"};
    return names;
}

// The order must match ListNames: FromJson finds an index there and fills the list found here, so
// "listOfFrogSprites" gives index 2 in both.
std::vector<SpritePtr>* Characters::ListAt(std::size_t index) {
    std::array<std::vector<SpritePtr>*, 10> lists = {
        &listOfDogeSprites,   &listOfPandaSprites, &listOfFrogSprites, &listOfBearSprites,
        &listOfZombieSprites, &listOfChickSprites, &listOfDogSprites,  &listOfPigSprites,
        &listOfTigerSprites,  &listOfCatSprites};
    return index < lists.size() ? lists[index] : nullptr;
}

// A negative value turns into a huge index in the cast, so ListAt rejects it as well. The
// const_cast serves to share ListAt; the list is only read.
const std::vector<SpritePtr>& Characters::SpritesOf(Skin skin) const {
    static const std::vector<SpritePtr> none;
    auto* list = const_cast<Characters*>(this)->ListAt(static_cast<std::size_t>(skin));
    return list ? *list : none;
}

SpritePtr Characters::SpriteOf(Skin skin, int slot) const {
    const auto& list = SpritesOf(skin);
    if (slot < 0 || slot >= static_cast<int>(list.size())) return nullptr;
    return list[slot];
}

// An unknown key or a wrong type fails the whole asset, while a missing key just leaves its list
// empty. Errors carry the path of the entry, such as "/listOfFrogSprites/3".
CharactersPtr Characters::FromJson(const Json& json, const std::string& address,
                                   std::string* error) {
    auto fail = [&](const std::string& message) -> CharactersPtr {
        if (error) *error = address + ": " + message;
        return nullptr;
    };
    if (!json.is_object()) return fail("expected an object");
    auto characters = std::make_shared<Characters>();
    characters->_address = address;
    const auto& names = ListNames();
    for (auto& [key, value] : json.items()) {
        if (key == "_comment") continue;
        std::size_t index = 0;
        while (index < names.size() && key != names[index]) ++index;
        if (index == names.size()) return fail("unknown key \"" + key + "\"");
        if (!value.is_array()) return fail("/" + key + ": expected an array of sprite addresses");
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string())
                return fail("/" + key + "/" + std::to_string(i) + ": expected a string");
            // The result is stored whatever it is, so entry i of the array stays at slot i.
            characters->ListAt(index)->push_back(Sprite::Load(value[i].get<std::string>()));
        }
    }
    return characters;
}

CharactersPtr Characters::Load(const std::string& address, std::string* error) {
    auto it = Cache().find(address);
    if (it != Cache().end()) return it->second;
    Json json;
    JsonReleaseScope release(json);
    if (!ContentLoader::ReadJson(address, json, error)) return nullptr;
    CharactersPtr characters = FromJson(json, address, error);
    // A failure is not cached, so the next Load of that address reads the file again.
    if (characters) Cache()[address] = characters;
    return characters;
}

void Characters::ReleaseCache() {
    Cache().clear();
}

bool FieldCodec<CharactersPtr>::Read(const Json& j, CharactersPtr& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected the address of a skin picture list");
    std::string error;
    out = Characters::Load(j.get<std::string>(), &error);
    if (!out) return ctx.Fail(error);
    return true;
}

}  // namespace hl
