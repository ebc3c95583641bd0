#pragma once
// The store flavour a build is published in: a small JSON data asset, e.g.
// content/stores/google.json: {"storeName": "google"}. The value is "google", "amazon" or
// "apkpure" (lower case); readers compare it with those literals exactly.
#include <memory>
#include <string>

#include "engine/assets/ReflectFwd.h"

namespace hl {

class PublishedStore {
public:
    std::string storeName;

    // The asset at a content address (cached); null with *error set when it cannot be read.
    static std::shared_ptr<PublishedStore> Load(const std::string& address,
                                                std::string* error = nullptr);
    static std::shared_ptr<PublishedStore> FromJson(const Json& json, const std::string& address,
                                                    std::string* error = nullptr);
    static void ReleaseCache();
};

using PublishedStorePtr = std::shared_ptr<PublishedStore>;

// A content address string naming a published-store asset, or null for none.
template <>
struct FieldCodec<PublishedStorePtr> {
    static bool Read(const Json& j, PublishedStorePtr& out, LoadContext& ctx);
};

}  // namespace hl
