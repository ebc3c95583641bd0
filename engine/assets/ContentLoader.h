#pragma once
// Builds object trees from content files (prefabs and levels, JSON) by address.
//
// An address is a path relative to the content folder, e.g. "prefabs/bee.json". A loaded file
// becomes a template hierarchy (cached by address) that Instantiate copies. A file that does not
// parse, names an unknown component or field, has a value of the wrong type or a reference that
// does not resolve is refused with an error naming the file and the JSON place; nothing is kept.
// The format is documented in docs/CONTENT.md.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/ReflectFwd.h"

namespace hl {

class GameObject;

class ContentLoader {
public:
    static std::filesystem::path ContentDir();
    // A relative path with no ".." part: content never reaches outside its folder.
    static bool IsSafeAddress(const std::string& address);
    // The file of an address; empty when the address is not safe.
    static std::filesystem::path ResolvePath(const std::string& address);
    // The same as text, built without a path (for files opened by the hundred).
    static std::string ResolvePathText(const std::string& address);

    // The cached template of a content file; null with *error set when it cannot be built.
    static GameObject* LoadTemplate(const std::string& address, std::string* error = nullptr);
    // Builds a template from JSON already in memory (tests, tools); not cached, and the checks
    // of AddCheck (rules for files of the game) are not applied.
    static GameObject* BuildTemplate(const Json& json, const std::string& address,
                                     std::string* error = nullptr);
    // Reads a whole JSON file; false with *error on failure.
    static bool ReadJson(const std::string& address, Json& out, std::string* error);

    // A rule that files whose address starts with prefix must keep (the game's rules for levels,
    // say). It runs on the built tree and refuses the file with ctx.Fail (file and place).
    using ContentCheck = std::function<bool(GameObject& root, LoadContext& ctx)>;
    static void AddCheck(const std::string& prefix, ContentCheck check);

    static bool IsCached(const std::string& address);
    static void Release(const std::string& address);
    static void ReleaseAll();

private:
    static GameObject* Build(const Json& json, const std::string& address, std::string* error,
                             bool isChecked);
};

}  // namespace hl
