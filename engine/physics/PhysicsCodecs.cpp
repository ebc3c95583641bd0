// Content readers of the physics value types.
#include "engine/assets/FieldCodec.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace hl {

// Fields are written as they are read, so keys that are absent leave out unchanged, and a failure
// can leave earlier fields already set. An unknown key is an error, which catches misspelt names.
bool FieldCodec<PhysicsMaterial2D>::Read(const Json& j, PhysicsMaterial2D& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected a material {\"friction\": f, \"bounciness\": b}");
    for (auto& [key, value] : j.items()) {
        if (key == "friction") {
            if (!FieldCodec<float>::Read(value, out.friction, ctx)) return false;
        } else if (key == "bounciness") {
            if (!FieldCodec<float>::Read(value, out.bounciness, ctx)) return false;
        } else {
            return ctx.Fail("unknown material field \"" + key + "\"");
        }
    }
    return true;
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Reading as 64 bits first lets the unsigned form of a full mask through: 4294967295
        // becomes -1, all 32 layers.
        out = LayerMask(static_cast<int>(j.get<long long>()));
        return true;
    }
    if (j.is_array()) {
        int bits = 0;
        for (const auto& layer : j) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                return ctx.Fail("expected layer numbers from 0 to 31");
            // [0, 3] gives 1 | 8 = 9; an empty array gives 0, which matches no layer. A bad entry
            // fails before out is touched.
            bits |= 1 << layer.get<int>();
        }
        out = LayerMask(bits);
        return true;
    }
    return ctx.Fail("expected a layer mask (an integer of bits or an array of layer numbers)");
}

}  // namespace hl
