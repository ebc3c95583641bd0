#pragma once
// What a component header needs to declare its reflection, and a content type its codec,
// without the JSON library itself (only its forward declarations):
//
//   static void Reflect(TypeBuilder<Bee>& t);          // body in Bee.cpp
//   template <> struct FieldCodec<LayerMask> {          // Read defined in the .cpp
//       static bool Read(const Json& j, LayerMask& out, LoadContext& ctx);
//   };
//
// The .cpp files that define these include engine/assets/ComponentRegistry.h (or FieldCodec.h),
// which brings the whole library. Headers stay light so that an edit rebuilds fast; the test
// Headers.LeaveOutTheJsonLibrary keeps it that way.
#include <nlohmann/json_fwd.hpp>

namespace hl {

using Json = nlohmann::json;

class LoadContext;

template <typename T>
class TypeBuilder;

// static bool Read(const Json&, M&, LoadContext&); the codecs of the core types are in
// FieldCodec.h, the others next to their types.
template <typename M, typename Enable = void>
struct FieldCodec;

// Optional names for enums: specialise with `static constexpr std::array names{"A", "B"}` in the
// header that declares the enum, so that every reader of the enum sees the names.
template <typename E>
struct EnumNames;

}  // namespace hl
