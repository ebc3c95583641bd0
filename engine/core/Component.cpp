/*
 * Holds the parts of a component that need its object, the world or the routine scheduler.
 * Enabling and routines go through those two, and a component without an object is left out of
 * both.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hl {

// A copy gets its own life token and starts with no object and not yet awoken, so references to
// the original do not follow the copy.
Component::Component(const Component& other)
    : _type(other._type), _life(std::make_shared<LifeToken>()), _enabled(other._enabled) {}

// Holders of the shared token can still read it after the component is gone.
Component::~Component() { _life->alive = false; }

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

const std::string& Component::TypeName() const {
    static const std::string none;
    return _type ? _type->name : none;
}

void Component::SetEnabled(bool value) {
    if (value == _enabled) return;
    _enabled = value;
    // Before Awake only the flag changes, with no call to the world.
    if (!_gameObject || _gameObject->IsTemplate() || !_awoken) return;
    if (!_gameObject->activeInHierarchy()) return;
    if (value)
        World::Get().EnableComponent(this);
    else
        World::Get().DisableComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_pendingDestroy;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroyed()) return {};
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Get().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

void Component::RemapReferences(const CloneMap& map) {
    if (!_type) return;
    for (auto& remap : _type->remappers) remap(*this, map);
}

}  // namespace hl
