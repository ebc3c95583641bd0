/*
 * Turns single JSON values into field values, with each reader returning false once it has
 * recorded an error in the LoadContext. Vectors and colour arrays go through the float reader, so
 * their parts share one check for finite, bounded numbers. Object references take one of two
 * paths: a prefab is loaded and assigned at once, while an id is queued in ctx.deferred. The queue
 * must run only after ctx.ids is filled, and reports through the same context.
 */
#include "engine/assets/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/assets/ContentLoader.h"

namespace hl {

// Keeps the first message and ignores later ones, so a caller further out cannot hide the original
// cause. The constant false lets a reader fail and return in one statement.
bool LoadContext::Fail(const std::string& message) {
    if (error.empty()) error = file + ": " + (path.empty() ? "/" : path) + ": " + message;
    return false;
}

GameObject* LoadContext::LoadTemplate(const std::string& address) {
    std::string err;
    // The nested load gets its own string. Writing straight into error would make the Fail below a
    // no-op, and the place in this file that asked for the template would be lost.
    GameObject* t = ContentLoader::LoadTemplate(address, &err);
    if (!t) Fail("cannot load \"" + address + "\": " + err);
    return t;
}

bool FieldCodec<bool>::Read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
}

bool FieldCodec<int>::Read(const Json& j, int& out, LoadContext& ctx) {
    // A value written as 5.0 is stored as floating point and refused here. Unsigned values need
    // their own comparison below: read as signed, 18446744073709551615 would become -1 and pass
    // the range test.
    if (!j.is_number_integer()) return ctx.Fail("expected an integer");
    // Checked as 64-bit first: 4294967305 must not wrap round to 9.
    const bool isInRange =
        j.is_number_unsigned()
            ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!isInRange) return ctx.Fail("integer out of range");
    out = static_cast<int>(j.get<std::int64_t>());
    return true;
}

bool ReadContentNumber(const Json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    const double value = j.get<double>();
    // NaN compares false with everything, so the magnitude test alone would let it through.
    // Exactly 1000000 is still accepted.
    if (!std::isfinite(value) || std::fabs(value) > _constMaxContentNumber)
        return ctx.Fail("number out of range (at most " + std::to_string(_constMaxContentNumber) +
                        " either way)");
    out = value;
    return true;
}

bool FieldCodec<float>::Read(const Json& j, float& out, LoadContext& ctx) {
    double value = 0;
    if (!ReadContentNumber(j, value, ctx)) return false;
    out = static_cast<float>(value);
    return true;
}

bool FieldCodec<double>::Read(const Json& j, double& out, LoadContext& ctx) {
    return ReadContentNumber(j, out, ctx);
}

bool ReadNonNegative(const Json& j, float& out, LoadContext& ctx) {
    if (!FieldCodec<float>::Read(j, out, ctx)) return false;
    // By now out already holds the negative value, so a caller must not use it after a false
    // return.
    if (out < 0) return ctx.Fail("must not be negative");
    return true;
}

bool ReadSize(const Json& j, Vec2& out, LoadContext& ctx) {
    if (!FieldCodec<Vec2>::Read(j, out, ctx)) return false;
    if (out.x < 0 || out.y < 0) return ctx.Fail("a size must not be negative");
    return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    return true;
}

namespace {
// Fills only as many elements as the array has and leaves the rest of out alone, so callers preset
// their defaults there. out must have room for maxCount floats.
bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                const char* what, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return ctx.Fail(std::string("expected ") + what);
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Tested here so that the message describes the whole expected shape instead of a lone
        // number.
        if (!j[i].is_number()) return ctx.Fail(std::string("expected ") + what);
        if (!FieldCodec<float>::Read(j[i], out[i], ctx)) return false;
    }
    return true;
}
}  // namespace

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, v, 2, 2, "[x, y]", ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const Json& j, Vec3& out, LoadContext& ctx) {
    float v[3] = {0, 0, 0};
    // With two elements the third keeps its preset 0, so [3, 4] gives (3, 4, 0).
    if (!ReadFloats(j, v, 2, 3, "[x, y] or [x, y, z]", ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        // The length test comes first, so s[0] is known to exist.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        for (std::size_t i = 1; i < s.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i])))
                return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Every digit is already verified, so strtol needs no error check. "#FF8000" gives 255/255
        // = 1, 128/255 = about 0.502 and 0, with alpha 1 because the string has seven characters.
        auto byte = [&](int at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, 3, 4, "a colour [r, g, b] or [r, g, b, a] (0 to 1)", ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ResolveObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> assign) {
    // One member, "ref" or "prefab".
    const auto only = j.is_object() && j.size() == 1 ? j.begin() : j.end();
    // The end test must precede key(), which is not valid on an end iterator. Objects with both
    // members, or none, also end up there.
    const bool isPrefab = only != j.end() && only.key() == "prefab";
    if (only == j.end() || (!isPrefab && only.key() != "ref"))
        return ctx.Fail("expected {\"ref\": \"id\"} or {\"prefab\": \"address\"}");
    if (isPrefab) {
        if (!only->is_string()) return ctx.Fail("\"prefab\" must be an address string");
        GameObject* t = ctx.LoadTemplate(only->get_ref<const std::string&>());
        if (!t) return false;
        assign(t);
        // assign returns nothing and reports trouble through the context, such as a missing
        // component, so success is read from there.
        return !ctx.Failed();
    }
    if (!only->is_string()) return ctx.Fail("\"ref\" must be an id string");
    std::string id = only->get<std::string>();
    // Copied because ctx.path will name another place by the time the deferred work runs.
    std::string where = ctx.path;
    // The id may belong to an object further down the file, so lookup waits. assign can hold a
    // pointer to the field being filled, which must stay at the same address until then.
    ctx.deferred.push_back([id = std::move(id), where = std::move(where),
                            assign = std::move(assign)](LoadContext& c) {
        auto it = c.ids.find(id);
        if (it == c.ids.end()) {
            c.path = where;
            return c.Fail("unknown reference \"" + id + "\"");
        }
        assign(it->second);
        return !c.Failed();
    });
    return true;
}

}  // namespace hl
