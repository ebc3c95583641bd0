/*
 * Keeps the one registry in a function-local static, built on first use, so registrars in other
 * source files can run in any order during static initialisation.
 */
#include "engine/assets/ComponentRegistry.h"

namespace hl {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

const RegisteredType* ComponentRegistry::Find(const std::string& name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, type] : _types) out.push_back(name);
    return out;
}

}  // namespace hl
