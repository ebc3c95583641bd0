#pragma once
// The registry of component types that content files may name, with their reflected fields.
//
// A component type opts in with a static Reflect function, declared in its header (which includes
// only engine/assets/ReflectFwd.h) and defined with one registration line in its .cpp, which
// includes this file:
//
//   class Bee : public Behaviour {             // Bee.h
//   public:
//       static void Reflect(TypeBuilder<Bee>& t);
//   private:
//       Ref<GameObject> _waspPoison;
//       float _forceSpeed = 0;
//   };
//
//   void Bee::Reflect(TypeBuilder<Bee>& t) {   // Bee.cpp
//       t.Field("_waspPoison", &Bee::_waspPoison).Field("_forceSpeed", &Bee::_forceSpeed);
//   }
//   HL_REGISTER_COMPONENT(Bee);
//
// Ref fields are remapped automatically when a hierarchy is copied by Instantiate.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/assets/ContentCall.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/ComponentType.h"

namespace hl {

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, LoadContext&)> read;
};

struct RegisteredType {
    std::string name;
    ComponentTypeInfo* info = nullptr;
    std::function<Component*(GameObject*)> add;  // adds a default-constructed component
    std::map<std::string, FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;  // operations content may call (ContentCall.h)
};

template <typename M>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename T>
struct IsRef<std::vector<Ref<T>>> : std::true_type {};

template <typename A>
constexpr CallArgumentKind CallArgumentKindOf() {
    if constexpr (std::is_same_v<A, int>) return CallArgumentKind::Int;
    else if constexpr (std::is_same_v<A, float>) return CallArgumentKind::Float;
    else if constexpr (std::is_same_v<A, bool>) return CallArgumentKind::Bool;
    else {
        static_assert(std::is_same_v<A, std::string>,
                      "content can pass an int, a float, a bool or a string");
        return CallArgumentKind::String;
    }
}

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(RegisteredType& type) : _type(type) {}

    template <typename M>
    TypeBuilder& Field(const std::string& name, M T::*member) {
        _type.fields[name] = FieldInfo{name, [member](Component& c, const Json& j, LoadContext& ctx) {
                                           return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
                                       }};
        if constexpr (IsRef<M>::value) {
            _type.info->remappers.push_back([member](Component& c, const CloneMap& map) {
                map.Remap(static_cast<T&>(c).*member);
            });
        }
        if constexpr (std::is_same_v<M, std::vector<ContentCall>>) {
            _type.info->remappers.push_back([member](Component& c, const CloneMap& map) {
                for (ContentCall& call : static_cast<T&>(c).*member) map.Remap(call.target);
            });
        }
        return *this;
    }

    // An operation content may call by name ("Type.Operation"), taking nothing or one int,
    // float, bool or string.
    template <typename R, typename... A>
    TypeBuilder& Method(const std::string& name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "content calls pass at most one argument");
        MethodInfo m;
        m.name = _type.name + "." + name;
        if constexpr (sizeof...(A) == 0) {
            m.invoke = [fn](Component& c, const CallArgument&) {
                T* t = dynamic_cast<T*>(&c);
                if (!t) return false;
                (t->*fn)();
                return true;
            };
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            m.argument = CallArgumentKindOf<Arg>();
            m.invoke = [fn](Component& c, const CallArgument& arg) {
                T* t = dynamic_cast<T*>(&c);
                const Arg* value = std::get_if<Arg>(&arg);
                if (!t || !value) return false;
                (t->*fn)(*value);
                return true;
            };
        }
        _type.methods[name] = std::move(m);
        return *this;
    }

    // A field with a custom reader (setters, derived values).
    TypeBuilder& Custom(const std::string& name,
                        std::function<bool(T&, const Json&, LoadContext&)> read) {
        _type.fields[name] = FieldInfo{name, [read](Component& c, const Json& j, LoadContext& ctx) {
                                           return read(static_cast<T&>(c), j, ctx);
                                       }};
        return *this;
    }

    // The same type seen as its base class B, for the fields that B reflects for all its kinds
    // in its own .cpp (`ReflectCommon(t.Base<Collider2D>())`).
    template <typename B>
    TypeBuilder<B> Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B> needs a base class of the type");
        return TypeBuilder<B>(_type);
    }

    // Extra remapping for references kept outside plain Ref fields.
    TypeBuilder& Remap(std::function<void(T&, const CloneMap&)> remap) {
        _type.info->remappers.push_back(
            [remap](Component& c, const CloneMap& map) { remap(static_cast<T&>(c), map); });
        return *this;
    }

private:
    RegisteredType& _type;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    template <typename T>
    void Register(const std::string& name) {
        RegisteredType& t = _types[name];
        t.name = name;
        t.info = &TypeInfoOf<T>();
        t.info->name = name;
        t.add = [](GameObject* o) -> Component* { return o->AddComponent<T>(); };
        TypeBuilder<T> builder(t);
        T::Reflect(builder);
    }

    const RegisteredType* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, RegisteredType> _types;
};

template <typename T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) { ComponentRegistry::Get().Register<T>(name); }
};

#define HL_REGISTER_COMPONENT(Type) \
    static ::hl::ComponentRegistrar<Type> hl_registrar_##Type(#Type)

}  // namespace hl
