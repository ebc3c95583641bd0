/*
 * Builds store assets from JSON, checking their shape strictly, and keeps the good ones in a cache
 * keyed by address. A content field goes through the codec to Load, which calls FromJson only when
 * the address is not cached yet.
 */
#include "game/core/PublishedStore.h"

#include <map>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"

namespace hl {
namespace {
std::map<std::string, PublishedStorePtr>& Cache() {
    static std::map<std::string, PublishedStorePtr> cache;
    return cache;
}
}  // namespace

PublishedStorePtr PublishedStore::FromJson(const Json& json, const std::string& address,
                                           std::string* error) {
    auto fail = [&](const std::string& message) -> PublishedStorePtr {
        if (error) *error = address + ": " + message;
        return nullptr;
    };
    if (!json.is_object()) return fail("expected an object");
    // One unknown key rejects the whole asset, so a misspelling such as "storename" is reported by
    // name. "_comment" is let through for notes.
    for (auto& [key, value] : json.items())
        if (key != "storeName" && key != "_comment") return fail("unknown key \"" + key + "\"");
    if (!json.contains("storeName") || !json["storeName"].is_string())
        return fail("/storeName: expected a string");
    auto store = std::make_shared<PublishedStore>();
    store->storeName = json["storeName"].get<std::string>();
    return store;
}

PublishedStorePtr PublishedStore::Load(const std::string& address, std::string* error) {
    auto it = Cache().find(address);
    if (it != Cache().end()) return it->second;
    Json json;
    if (!ContentLoader::ReadJson(address, json, error)) return nullptr;
    PublishedStorePtr store = FromJson(json, address, error);
    // Failures are not cached, so a later Load of the same address reads the file again.
    if (store) Cache()[address] = store;
    return store;
}

void PublishedStore::ReleaseCache() {
    // Stores already handed out live on through their shared pointers, but the next Load of the
    // same address gives a different object.
    Cache().clear();
}

bool FieldCodec<PublishedStorePtr>::Read(const Json& j, PublishedStorePtr& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected the address of a published-store asset");
    std::string error;
    out = PublishedStore::Load(j.get<std::string>(), &error);
    if (!out) return ctx.Fail(error);
    return true;
}

}  // namespace hl
