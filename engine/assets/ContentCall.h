#pragma once
// Component operations that content can call: a button's click, an animation event, or any
// other content-bound event of a component. A type lists the operations content may call in its
// Reflect function (in its .cpp), next to its fields:
//
//   void PlayAudio::Reflect(TypeBuilder<PlayAudio>& t) { t.Method("PlaySFX", &PlayAudio::PlaySFX); }
//
// Content names one as "Type.Operation", with at most one argument (an integer, a number, a
// boolean or a string, as the operation takes) and optionally the object whose component is
// called (by default the object that raises the call):
//
//   "onClick": [{"call": "PlayAudio.PlaySFX", "arg": 0, "target": {"ref": "sounds"}}]
//
// Unknown operations and arguments of the wrong kind are refused when the file loads.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Ref.h"

namespace hl {

class Component;
class GameObject;

using CallArgument = std::variant<std::monostate, int, float, bool, std::string>;
enum class CallArgumentKind { None, Int, Float, Bool, String };

struct MethodInfo {
    std::string name;  // "PlayAudio.PlaySFX"
    CallArgumentKind argument = CallArgumentKind::None;
    // Calls the operation; false when the component is not of the operation's type.
    std::function<bool(Component&, const CallArgument&)> invoke;
};

struct ContentCall {
    Ref<GameObject> target;  // empty: the object that raises the call
    const MethodInfo* method = nullptr;
    CallArgument argument;

    // Calls the operation on the first component of its type on the target (on `self` when no
    // target was named). A destroyed target, or one without such a component, is logged and
    // skipped.
    bool Invoke(GameObject* self) const;
};

// Every call of a content-bound event, in content order.
void InvokeContentCalls(const std::vector<ContentCall>& calls, GameObject* self);

// Looks up "Type.Operation"; null when no registered type offers it.
const MethodInfo* FindContentMethod(const std::string& qualifiedName);
// Checks an argument against the operation; `arg` null when the content gave none. On failure
// *error says what is wrong.
bool ReadCallArgument(const MethodInfo& method, const Json* arg, CallArgument& out,
                      std::string* error);

// {"call": "Type.Operation", "arg": value, "target": {"ref": "id"}} ("arg" and "target" optional).
template <>
struct FieldCodec<ContentCall> {
    static bool Read(const Json& j, ContentCall& out, LoadContext& ctx);
};

}  // namespace hl
