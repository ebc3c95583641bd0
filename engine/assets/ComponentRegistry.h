#pragma once
// The registry of component types that content files may name, with their reflected fields.
//
// A component type opts in with a static Reflect function and one registration line in its .cpp:
//
//   class Bee : public Behaviour {
//   public:
//       static void Reflect(TypeBuilder<Bee>& t) {
//           t.Field("_waspPoison", &Bee::_waspPoison).Field("_forceSpeed", &Bee::_forceSpeed);
//       }
//   private:
//       Ref<GameObject> _waspPoison;
//       float _forceSpeed = 0;
//   };
//   HL_REGISTER_COMPONENT(Bee);   // in Bee.cpp
//
// Ref fields are remapped automatically when a hierarchy is copied by Instantiate.
#include <functional>
#include <map>
#include <memory>
#include <string>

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
};

template <typename M>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename T>
struct IsRef<std::vector<Ref<T>>> : std::true_type {};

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
