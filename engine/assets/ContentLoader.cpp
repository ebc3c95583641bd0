/*
 * Builds object trees from JSON and keeps those loaded by address as cached templates.
 * LoadTemplate reads a file and passes it to Build, where BuildObject fills in one object and
 * calls itself for the children; a "prefab" key starts from a clone of another template. Once the
 * tree stands, the deferred steps run, then the checks registered for the address. One LoadContext
 * goes through the whole build with the current JSON place, the ids, the depth and the error, and
 * a failure destroys the tree and returns null.
 */
#include "engine/assets/ContentLoader.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/JsonRelease.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Settings.h"

namespace hl {
namespace {

// Holds Refs, not plain pointers, so that LoadTemplate can notice a template that was destroyed
// behind the cache's back and load it again.
std::map<std::string, Ref<GameObject>>& Cache() {
    static std::map<std::string, Ref<GameObject>> cache;
    return cache;
}
// Addresses whose trees are being built right now; meeting one again means that a file leads back
// to itself.
std::set<std::string>& Loading() {
    static std::set<std::string> loading;
    return loading;
}

// Kept in the order of the AddCheck calls, which is also the order in which Build runs them.
std::vector<std::pair<std::string, ContentLoader::ContentCheck>>& Checks() {
    static std::vector<std::pair<std::string, ContentLoader::ContentCheck>> checks;
    return checks;
}

// A key outside this set fails the load, so a misspelt one is not silently dropped. "_comment" is
// accepted and has no effect.
const std::set<std::string> kObjectKeys = {"name",  "id",         "tag",      "layer",
                                           "active", "position",  "rotation", "scale",
                                           "components", "children", "prefab", "_comment"};

// Adds "/part" to the JSON place for the scope's length; the place is only read on errors.
struct PathScope {
    LoadContext& ctx;
    // Path length before this scope. Within "/children/2", a scope for "name" makes
    // "/children/2/name", and its end cuts the text back to "/children/2".
    std::size_t length;
    PathScope(LoadContext& c, std::string_view part) : ctx(c), length(c.path.size()) {
        c.path += '/';
        c.path += part;
    }
    // The temporary text lives until the delegated constructor returns, by which time it has been
    // copied into the path.
    PathScope(LoadContext& c, std::size_t index) : PathScope(c, std::to_string(index)) {}
    ~PathScope() {
        // The test makes resize only ever shorten the path; a path already cut shorter would
        // otherwise be padded with null characters.
        if (ctx.path.size() > length) ctx.path.resize(length);
    }
};

// Sets the fields one by one and stops at the first error. Fields set before it stay set, which
// does no harm because BuildObject then destroys the whole object.
bool ApplyComponentFields(Component* c, const RegisteredType& type, const Json& j, LoadContext& ctx) {
    for (auto& [key, value] : j.items()) {
        if (key == "type" || key == "_comment") continue;
        PathScope scope(ctx, key);
        if (key == "enabled") {
            bool enabled = true;
            if (!FieldCodec<bool>::Read(value, enabled, ctx)) return false;
            c->SetEnabled(enabled);
            continue;
        }
        auto f = type.fields.find(key);
        if (f == type.fields.end())
            return ctx.Fail("unknown field \"" + key + "\" of component " + type.name);
        if (!f->second.read(*c, value, ctx)) return false;
    }
    return true;
}

// With overrideExisting, which is set for prefab instances, an entry changes the first component
// of its type and adds one only when there is none. Two entries of one type thus both act on the
// same component, while on a plain object they make two.
bool ReadComponents(GameObject* o, const Json& list, LoadContext& ctx, bool overrideExisting) {
    if (!list.is_array()) return ctx.Fail("\"components\" must be an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        PathScope scope(ctx, i);
        const Json& cj = list[i];
        // An entry that is not an object yields end() too, so the next test refuses it together
        // with an object that has no "type".
        auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
        if (typeIt == cj.end() || !typeIt->is_string())
            return ctx.Fail("a component needs a \"type\" name");
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const RegisteredType* type = ComponentRegistry::Get().Find(typeName);
        if (!type) return ctx.Fail("unknown component \"" + typeName + "\"");
        Component* c = nullptr;
        if (overrideExisting)
            for (auto& existing : o->components())
                if (existing->TypeName() == typeName) {
                    c = existing.get();
                    break;
                }
        if (!c) c = type->add(o);
        if (!ApplyComponentFields(c, *type, cj, ctx)) return false;
    }
    return true;
}

GameObject* BuildObject(const Json& j, LoadContext& ctx);

bool ReadTransformAndFlags(GameObject* o, const Json& j, LoadContext& ctx) {
    // All keys are checked before anything is read, so an unknown key fails with the object still
    // unchanged.
    for (auto& [key, value] : j.items())
        if (!kObjectKeys.count(key)) {
            PathScope scope(ctx, key);
            return ctx.Fail("unknown key \"" + key + "\"");
        }
    // A missing key counts as success and leaves out as it was; only a present but unreadable
    // value returns false.
    auto field = [&](const char* key, auto& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        PathScope scope(ctx, key);
        return FieldCodec<std::decay_t<decltype(out)>>::Read(*it, out, ctx);
    };
    // Starts from the object's current values, so a prefab instance keeps whatever its entry does
    // not mention and a new object keeps its defaults.
    std::string name = o->name(), tag = o->tag();
    int layer = o->layer();
    bool active = o->activeSelf();
    Vec3 pos = o->transform()->localPosition();
    float rot = o->transform()->localRotation();
    if (!field("name", name) || !field("tag", tag) || !field("layer", layer) ||
        !field("active", active) || !field("position", pos) || !field("rotation", rot))
        return false;
    if (layer < 0 || layer > 31) {
        PathScope scope(ctx, "layer");
        return ctx.Fail("layer must be 0 to 31");
    }
    Vec3 scale = o->transform()->localScale();
    if (auto it = j.find("scale"); it != j.end()) {
        PathScope scope(ctx, "scale");
        // A single number scales all three axes: 2 becomes (2, 2, 2).
        if (it->is_number()) {
            float s = 1;
            if (!FieldCodec<float>::Read(*it, s, ctx)) return false;
            scale = {s, s, s};
        } else {
            if (!FieldCodec<Vec3>::Read(*it, scale, ctx)) return false;
            // A two-number scale such as [2, 3] ends with z at 1, whatever z the object had
            // before.
            if (it->size() == 2) scale.z = 1;
        }
    }
    // Applied only after every value has been read and the layer range checked, so a bad value
    // leaves none of them half applied.
    o->SetName(name);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->SetActive(active);
    o->transform()->SetLocalPosition(pos);
    o->transform()->SetLocalRotation(rot);
    o->transform()->SetLocalScale(scale);
    if (auto it = j.find("id"); it != j.end()) {
        PathScope scope(ctx, "id");
        if (!it->is_string()) return ctx.Fail("\"id\" must be a string");
        const std::string& id = it->get_ref<const std::string&>();
        // The table covers the whole build, so an id used twice anywhere in the tree is an error
        // and a reference cannot be ambiguous.
        if (ctx.ids.count(id)) return ctx.Fail("duplicate id \"" + id + "\"");
        ctx.ids[id] = o;
    }
    return true;
}

GameObject* BuildObject(const Json& j, LoadContext& ctx) {
    // Files are depth-checked when read; this also guards trees built from memory.
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(++d) {}
        ~DepthScope() { --depth; }
    } depthScope(ctx.depth);
    // The constructor has already counted this object, so the root is at depth 1 and a tree of
    // exactly _constMaxObjectDepth levels still passes. Every return lowers the count again, so
    // siblings do not add up.
    if (ctx.depth > _constMaxObjectDepth) {
        ctx.Fail("objects nested deeper than " + std::to_string(_constMaxObjectDepth) + " levels");
        return nullptr;
    }
    if (!j.is_object()) {
        ctx.Fail("expected an object");
        return nullptr;
    }
    GameObject* o = nullptr;
    auto prefab = j.find("prefab");
    bool isPrefabInstance = prefab != j.end();
    if (isPrefabInstance) {
        PathScope scope(ctx, "prefab");
        if (!prefab->is_string()) {
            ctx.Fail("\"prefab\" must be an address string");
            return nullptr;
        }
        GameObject* t = ctx.LoadTemplate(prefab->get_ref<const std::string&>());
        if (!t) return nullptr;
        // Works on a clone, so the changes below stay out of the cached template that other files
        // may use.
        o = CloneTemplate(t);
    } else {
        o = GameObject::CreateTemplate("GameObject");
    }
    // From here on the object exists, so every error exit has to go through this or a half-built
    // object would stay in the world.
    auto fail = [&]() -> GameObject* {
        World::Get().DestroyImmediate(o);
        return nullptr;
    };
    if (!ReadTransformAndFlags(o, j, ctx)) return fail();
    if (auto components = j.find("components"); components != j.end()) {
        PathScope scope(ctx, "components");
        if (!ReadComponents(o, *components, ctx, isPrefabInstance)) return fail();
    }
    if (auto children = j.find("children"); children != j.end()) {
        PathScope scope(ctx, "children");
        if (!children->is_array()) {
            ctx.Fail("\"children\" must be an array");
            return fail();
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            PathScope childScope(ctx, i);
            // A child is built whole before it is attached. When it fails it has already destroyed
            // itself, which leaves only this object to clean up. Entries are not matched with
            // children from a prefab; each makes a new object.
            GameObject* child = BuildObject((*children)[i], ctx);
            if (!child) return fail();
            child->transform()->SetParent(o->transform(), false);
        }
    }
    return o;
}

}  // namespace

std::filesystem::path ContentLoader::ContentDir() { return Settings::ContentDir(); }

bool ContentLoader::IsSafeAddress(const std::string& address) {
    // The parts of a relative path as std::filesystem sees them, without building one (this
    // runs for every address content names): no root, and no part that is "..".
    if (address.empty() || address.front() == '/' || address.find('\0') != std::string::npos)
        return false;
    // Goes through the parts between slashes. In "a/../b" the second part runs from 2 to 4 and is
    // "..", so the address is refused; "a..b" passes because only a whole part counts. A trailing
    // slash gives one last empty part, and then start passes the size and ends the loop.
    for (std::size_t start = 0; start <= address.size();) {
        std::size_t end = address.find('/', start);
        if (end == std::string::npos) end = address.size();
        if (end - start == 2 && address[start] == '.' && address[start + 1] == '.') return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path ContentLoader::ResolvePath(const std::string& address) {
    return ResolvePathText(address);
}

std::string ContentLoader::ResolvePathText(const std::string& address) {
    // A refused address gives an empty text, which callers must test for before using it as a
    // path.
    if (!IsSafeAddress(address)) return {};
    // As ContentDir() / address gives it: a safe address has no root, so it is appended after
    // one separator (none after an empty folder or one that ends with a separator).
    std::string file = Settings::ContentDirText();
    if (!file.empty() && file.back() != '/') file += '/';
    return file += address;
}

bool ContentLoader::ReadJson(const std::string& address, Json& out, std::string* error) {
    // Tested here as well as in ResolvePath, so the caller gets the real reason and not a failed
    // read of an empty path.
    if (!IsSafeAddress(address)) {
        if (error) *error = "\"" + address + "\": refused: an address is a relative path inside the content folder";
        return false;
    }
    return ReadJsonFile(ResolvePath(address), address, out, error);
}

GameObject* ContentLoader::BuildTemplate(const Json& json, const std::string& address,
                                         std::string* error) {
    // Skips the registered checks and the cache, so every call builds a new tree and Release does
    // not know about it.
    return Build(json, address, error, false);
}

GameObject* ContentLoader::Build(const Json& json, const std::string& address, std::string* error,
                                 bool isChecked) {
    LoadContext ctx;
    ctx.file = address;
    GameObject* root = BuildObject(json, ctx);
    if (root) {
        // Runs when all ids are known, so a step can look up an object that comes later in the
        // file. The size is read again on each turn, which lets a step add further ones.
        for (std::size_t i = 0; i < ctx.deferred.size() && !ctx.Failed(); ++i) ctx.deferred[i](ctx);
        for (const auto& [prefix, check] : Checks()) {
            if (ctx.Failed() || !isChecked) break;
            ctx.path.clear();
            // Matches when the address starts with the prefix: "levels/" covers "levels/a.json",
            // and an empty prefix covers every address. The path was cleared first so that a
            // check's error does not carry the place of an earlier step.
            if (address.rfind(prefix, 0) == 0) check(*root, ctx);
        }
        if (ctx.Failed()) {
            World::Get().DestroyImmediate(root);
            root = nullptr;
        }
    }
    if (!root && error) *error = ctx.error;
    return root;
}

GameObject* ContentLoader::LoadTemplate(const std::string& address, std::string* error) {
    auto it = Cache().find(address);
    // An entry whose object has been destroyed counts as absent; the file is then read again and
    // the new root replaces it.
    if (it != Cache().end() && it->second && !it->second->IsDestroyed()) return it->second.Get();
    if (Loading().count(address)) {
        if (error) *error = address + ": refers to itself";
        return nullptr;
    }
    Json json;
    // Declared after json so that it ends first, while json still exists.
    JsonReleaseScope release(json);
    if (!ReadJson(address, json, error)) return nullptr;
    // The mark covers only the build, the stretch in which nested templates load. A file that
    // cannot be read returns earlier and leaves no mark.
    Loading().insert(address);
    GameObject* root = Build(json, address, error, true);
    Loading().erase(address);
    if (root) Cache()[address] = root;
    return root;
}

void ContentLoader::AddCheck(const std::string& prefix, ContentCheck check) {
    Checks().emplace_back(prefix, std::move(check));
}

bool ContentLoader::IsCached(const std::string& address) {
    auto it = Cache().find(address);
    return it != Cache().end() && it->second;
}

// Destroys the template at once, so a pointer obtained from LoadTemplate must not be used
// afterwards. An address that is not cached is ignored.
void ContentLoader::Release(const std::string& address) {
    auto it = Cache().find(address);
    if (it == Cache().end()) return;
    if (it->second && !it->second->IsDestroyed()) World::Get().DestroyImmediate(it->second.Get());
    Cache().erase(it);
}

void ContentLoader::ReleaseAll() {
    // Loops over a copy because Release erases from the real map, which would invalidate the
    // iterator of a loop over it.
    auto cache = Cache();
    for (auto& entry : cache) Release(entry.first);
}

}  // namespace hl
