#pragma once
// Reading reflected component fields from content JSON.
//
// FieldCodec<M>::Read(json, out, ctx) converts one JSON value to a field of C++ type M. The core
// types are handled here; engine modules add their own codecs next to their types (sprites,
// animation controllers, audio clips) by specialising FieldCodec in their headers.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hl {

// Where a value comes from, for error messages and for references resolved after the tree is
// built ("#id" references inside the same file, addresses of other content).
class LoadContext {
public:
    std::string file;     // content address of the file being read
    std::string path;     // JSON pointer of the value being read, e.g. /children/2/components/0
    std::string error;    // first error; loading stops at it
    int depth = 0;        // objects being built, nested

    bool Fail(const std::string& message);
    bool Failed() const { return !error.empty(); }

    // Objects declared with an "id" in this file.
    std::unordered_map<std::string, GameObject*> ids;
    // Work to do once every object of the file exists.
    std::vector<std::function<bool(LoadContext&)>> deferred;

    // Loads another content file as a template (prefab) by address; null after Fail().
    GameObject* LoadTemplate(const std::string& address);
};

// Deepest object tree a content file may describe.
inline constexpr int _constMaxObjectDepth = 24;

template <typename E, typename = void>
struct HasEnumNames : std::false_type {};
template <typename E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

// Every number read from content is finite and no larger than this either way: positions,
// sizes, rotations and scales beyond it would become infinite as floats and break the physics.
inline constexpr double _constMaxContentNumber = 1e6;
// A finite number within _constMaxContentNumber.
bool ReadContentNumber(const Json& j, double& out, LoadContext& ctx);

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext& ctx);
};
template <>
struct FieldCodec<int> {
    static bool Read(const Json& j, int& out, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
    static bool Read(const Json& j, float& out, LoadContext& ctx);
};
template <>
struct FieldCodec<double> {
    static bool Read(const Json& j, double& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, LoadContext& ctx);
};

// Sizes and radii of colliders and the like: as above, and never negative.
bool ReadNonNegative(const Json& j, float& out, LoadContext& ctx);
bool ReadSize(const Json& j, Vec2& out, LoadContext& ctx);

// Enums: an integer, or a name when EnumNames<E> is given (then the integer must name one).
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            int value = 0;
            if (!FieldCodec<int>::Read(j, value, ctx)) return false;
            if constexpr (HasEnumNames<E>::value) {
                if (value < 0 || value >= static_cast<int>(EnumNames<E>::names.size()))
                    return ctx.Fail("enum value " + std::to_string(value) + " out of range");
            }
            out = static_cast<E>(value);
            return true;
        }
        if constexpr (HasEnumNames<E>::value) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        out = static_cast<E>(i);
                        return true;
                    }
                return ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        return ctx.Fail("expected an enum value (integer" +
                        std::string(HasEnumNames<E>::value ? " or name)" : ")"));
    }
};

// Resolves {"ref": "id"} (an object of this file) or {"prefab": "address"} (a template).
bool ResolveObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> assign);

// References to objects, transforms and components: {"ref": "id"} names an object of the same
// file (the component is looked up on it); {"prefab": "prefabs/bee.json"} names a template.
template <typename T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        Ref<T>* target = &out;
        std::string where = ctx.path;
        return ResolveObjectRef(j, ctx, [target, where, &ctx](GameObject* o) {
            if constexpr (std::is_same_v<T, GameObject>) {
                target->Reset(o);
            } else if constexpr (std::is_same_v<T, Transform>) {
                target->Reset(o->transform());
            } else {
                T* c = o->GetComponent<T>();
                if (!c) {
                    ctx.path = where;
                    ctx.Fail("referenced object \"" + o->name() + "\" has no such component");
                    return;
                }
                target->Reset(c);
            }
        });
    }
};

template <typename M>
struct FieldCodec<std::vector<M>> {
    static bool Read(const Json& j, std::vector<M>& out, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Fail("expected an array");
        out.clear();
        out.resize(j.size());
        const std::size_t base = ctx.path.size();
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.path.resize(base);
            ctx.path += '/';
            ctx.path += std::to_string(i);
            if (!FieldCodec<M>::Read(j[i], out[i], ctx)) return false;
        }
        ctx.path.resize(base);
        return true;
    }
};

}  // namespace hl
