/*
 * Turns the calls named in content into checked operations at load time and runs them later on
 * live components. The codec resolves the name through the component registry, checks the argument
 * against the operation's kind and reads the optional target, so Invoke only has to find the
 * object and a matching component. Errors while reading go to the load context; a call that cannot
 * run returns false.
 */
#include "engine/assets/ContentCall.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace hl {

const MethodInfo* FindContentMethod(const std::string& qualifiedName) {
    // Splits at the last dot, so a type name may itself contain dots: "A.B.Run" is looked up as
    // type "A.B" and operation "Run".
    auto dot = qualifiedName.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const RegisteredType* type = ComponentRegistry::Get().Find(qualifiedName.substr(0, dot));
    if (!type) return nullptr;
    auto it = type->methods.find(qualifiedName.substr(dot + 1));
    return it == type->methods.end() ? nullptr : &it->second;
}

bool ReadCallArgument(const MethodInfo& method, const Json* arg, CallArgument& out,
                      std::string* error) {
    auto fail = [&](const std::string& expected) {
        if (error) *error = method.name + " takes " + expected;
        return false;
    };
    switch (method.argument) {
        case CallArgumentKind::None:
            if (arg) return fail("no argument");
            out = std::monostate{};
            return true;
        case CallArgumentKind::Int:
            // The JSON number must be written as an integer: 3 is accepted and 3.0 is refused,
            // while a Float operation takes both.
            if (!arg || !arg->is_number_integer()) return fail("an integer \"arg\"");
            out = arg->get<int>();
            return true;
        case CallArgumentKind::Float:
            if (!arg || !arg->is_number()) return fail("a number \"arg\"");
            out = arg->get<float>();
            return true;
        case CallArgumentKind::Bool:
            if (!arg || !arg->is_boolean()) return fail("true or false as \"arg\"");
            out = arg->get<bool>();
            return true;
        case CallArgumentKind::String:
            if (!arg || !arg->is_string()) return fail("a string \"arg\"");
            out = arg->get<std::string>();
            return true;
    }
    return fail("an argument of a known kind");
}

bool ContentCall::Invoke(GameObject* self) const {
    if (!method) return false;
    GameObject* object = self;
    // The token still tells that a target was named after that object is gone. A lost target is
    // therefore reported, and the call does not fall back to self.
    if (target.Token()) {
        object = target.Get();
        if (!object) {
            Log::Warning("content call " + method->name + ": its target is gone");
            return false;
        }
    }
    if (!object || object->IsDestroyed()) return false;
    for (const auto& component : object->components()) {
        if (component->IsDestroyed()) continue;
        // invoke returns false for a component of another type, so the call is offered to each
        // live component in turn until one takes it.
        if (method->invoke(*component, argument)) return true;
    }
    Log::Warning("content call " + method->name + ": \"" + object->name() +
                 "\" has no such component");
    return false;
}

void InvokeContentCalls(const std::vector<ContentCall>& calls, GameObject* self) {
    if (calls.empty()) return;
    // A call may change the list's owner (a copy of the calls keeps the loop safe).
    const std::vector<ContentCall> snapshot = calls;
    for (const ContentCall& call : snapshot) call.Invoke(self);
}

bool FieldCodec<ContentCall>::Read(const Json& j, ContentCall& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
        return ctx.Fail("expected {\"call\": \"Type.Operation\", \"arg\": value}");
    // Stray keys fail the load, so a misspelt "target" cannot quietly send the call to the raising
    // object.
    for (auto& [key, value] : j.items())
        if (key != "call" && key != "arg" && key != "target")
            return ctx.Fail("unknown key \"" + key + "\" in a call");
    const std::string name = j["call"].get<std::string>();
    // Points into the registry's map, whose entries keep their address when other types are added.
    out.method = FindContentMethod(name);
    if (!out.method) return ctx.Fail("no component operation \"" + name + "\" can be called");
    std::string error;
    const Json* arg = j.contains("arg") ? &j["arg"] : nullptr;
    if (!ReadCallArgument(*out.method, arg, out.argument, &error)) return ctx.Fail(error);
    // Clears what a reused out may hold, because an empty target means self when the call runs.
    out.target.Reset();
    if (j.contains("target")) {
        if (!j["target"].is_object() || !j["target"].contains("ref"))
            return ctx.Fail("a call's \"target\" is {\"ref\": \"id\"}, an object of this file");
        return FieldCodec<Ref<GameObject>>::Read(j["target"], out.target, ctx);
    }
    return true;
}

}  // namespace hl
