/*
 * Drives state machines whose states are lists of sprites, with one shared list of the enabled
 * animators so that a single frame hook can tick them. Parameters are kept as floats in an array
 * parallel to the controller's parameter list, where the setters, the conditions and the trigger
 * reset meet. A tick with a state to play either takes one transition or moves the state's time
 * forward, then draws a frame and calls the events that are due. Listeners and events may call
 * back into the animator, so code that runs after such a call reads the state again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace hl {
namespace {

// The enabled animators. A tick may enable or disable others: while the ticks run, animators
// enabled meanwhile are appended and wait for the next frame, and disabled ones leave an empty
// slot that is swept away afterwards.
struct ActiveAnimators {
    std::vector<Animator*> list;
    bool isTicking = false;
    bool hasHoles = false;
};
ActiveAnimators& Active() {
    static ActiveAnimators active;
    return active;
}

// Runs from every Awake, but adds the hook once for the whole process.
void EnsureHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(FrameStage::AfterUpdate, [] {
        ActiveAnimators& active = Active();
        active.isTicking = true;
        // The count is fixed before the loop and the slots are read by index, because an animator
        // enabled by a tick may make the vector move its storage.
        for (std::size_t i = 0, n = active.list.size(); i < n; ++i) {
            Animator* a = active.list[i];
            if (!a) continue;
            a->Tick(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                         : Time::deltaTime());
        }
        active.isTicking = false;
        if (active.hasHoles) std::erase(active.list, nullptr);
        active.hasHoles = false;
    });
}

}  // namespace

HL_REGISTER_COMPONENT(Animator);

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // A custom reader, because a new controller must also reset the parameters and the state.
    // Reading into a local first keeps the current controller when the read fails.
    t.Custom("controller", [](Animator& a, const Json& j, LoadContext& ctx) {
         AnimatorControllerPtr c;
         if (!FieldCodec<AnimatorControllerPtr>::Read(j, c, ctx)) return false;
         a.SetRuntimeAnimatorController(std::move(c));
         return true;
     }).Field("updateMode", &Animator::_updateMode);
}

void Animator::SetRuntimeAnimatorController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    ResetParameters();
    // With no state to leave, the EnterState below tells no exit listener about the swap.
    _state = -1;
    // Counted here too, so that a FireDueEvents loop further up the stack stops even when the new
    // controller is null and EnterState is not reached.
    ++_stateEntries;
    if (_controller) EnterState(_controller->defaultState());
}

void Animator::ResetParameters() {
    _values.clear();
    if (!_controller) return;
    for (auto& p : _controller->parameters()) _values.push_back(p.defaultValue);
}

// Null without a controller or for an unknown name, which the setters ignore and the getters read
// as 0 or false. The pointer goes into _values, so it must not be kept across ResetParameters.
float* Animator::Param(const std::string& name) {
    int i = _controller ? _controller->FindParameter(name) : -1;
    return i < 0 || i >= static_cast<int>(_values.size()) ? nullptr : &_values[i];
}
const float* Animator::Param(const std::string& name) const {
    return const_cast<Animator*>(this)->Param(name);
}

void Animator::SetBool(const std::string& n, bool v) {
    if (float* p = Param(n)) *p = v ? 1.f : 0.f;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (float* p = Param(n)) *p = static_cast<float>(v);
}
void Animator::SetFloat(const std::string& n, float v) {
    if (float* p = Param(n)) *p = v;
}
void Animator::SetTrigger(const std::string& n) { SetBool(n, true); }
void Animator::ResetTrigger(const std::string& n) { SetBool(n, false); }
bool Animator::GetBool(const std::string& n) const {
    const float* p = Param(n);
    return p && *p != 0;
}
int Animator::GetInteger(const std::string& n) const {
    const float* p = Param(n);
    // Rounded to the nearest whole number, so a parameter set to 2.6 reads as 3.
    return p ? static_cast<int>(std::lround(*p)) : 0;
}
float Animator::GetFloat(const std::string& n) const {
    const float* p = Param(n);
    return p ? *p : 0;
}

std::string Animator::currentStateName() const {
    if (!_controller || _state < 0) return "";
    return _controller->states()[_state].name;
}

int Animator::AddStateExitListener(std::function<void(const std::string&)> listener) {
    _exitListeners.value.push_back({++_nextListenerId, std::move(listener)});
    return _nextListenerId;
}

void Animator::RemoveStateExitListener(int id) {
    auto& listeners = _exitListeners.value;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [id](const auto& l) { return l.first == id; }),
                    listeners.end());
}

// A transition without conditions holds at once, and a parameter that is not found counts as 0.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        const float* p = Param(c.parameter);
        float v = p ? *p : 0;
        switch (c.mode) {
            case ConditionMode::If: if (v == 0) return false; break;
            case ConditionMode::IfNot: if (v != 0) return false; break;
            case ConditionMode::Equals: if (v != c.threshold) return false; break;
            case ConditionMode::NotEqual: if (v == c.threshold) return false; break;
            case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
            case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
        }
    }
    return true;
}

void Animator::EnterState(int state) {
    if (!_controller || state < 0) return;
    int left = _state;
    _state = state;
    _stateTime = 0;
    _firedEvents = 0;
    ++_stateEntries;
    if (left >= 0) {
        // Copied, because a listener may replace the controller that owns the name.
        std::string name = _controller->states()[left].name;
        auto listeners = _exitListeners.value;  // a listener may remove itself
        for (auto& l : listeners) l.second(name);
    }
    ShowFrame();
}

// Transitions are judged on the time reached by earlier ticks. A tick that takes one does not add
// its dt, so the new state starts at 0 and its events at time 0 are called in the same tick.
void Animator::Tick(float dt) {
    if (!_controller || _state < 0) return;
    const AnimatorState& current = _controller->states()[_state];
    // Any-state transitions first, then the current state's own; the first that holds wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : _controller->transitions()) {
            bool fromHere = pass == 0 ? t.from < 0 : t.from == _state;
            // An any-state transition into the current state is skipped, or it would restart that
            // state each frame while its conditions hold. A state's own transition back to itself
            // is allowed.
            if (!fromHere || (t.from < 0 && t.to == _state)) continue;
            // Four frames at 8 per second last 0.5 seconds, so the transition waits until
            // _stateTime is at least 0.5.
            if (t.hasExitTime && _stateTime < current.Length()) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are cleared before the state is entered, so one that an exit listener sets
            // again stays set.
            for (auto& c : t.conditions) {
                int pi = _controller->FindParameter(c.parameter);
                if (pi >= 0 && _controller->parameters()[pi].type == AnimatorParameterType::Trigger)
                    _values[pi] = 0;
            }
            // A listener may replace the controller here, which can free t and current, so neither
            // is used after this call.
            EnterState(t.to);
            FireDueEvents();
            return;
        }
    }
    _stateTime += dt;
    ShowFrame();
    FireDueEvents();
}

void Animator::FireDueEvents() {
    if (!_controller || _state < 0) return;
    // Keep the controller alive and note the entry: a call may replace the controller or the
    // state, and then the rest of these events no longer apply.
    AnimatorControllerPtr controller = _controller;
    const unsigned entry = _stateEntries;
    const auto& events = controller->states()[_state].events;
    while (_stateEntries == entry && _firedEvents < events.size() &&
           events[_firedEvents].time <= _stateTime) {
        // The index moves on before the call, so a call that leads back into this method does not
        // repeat the event.
        const ContentCall& call = events[_firedEvents++].call;
        call.Invoke(gameObject());
    }
}

void Animator::ShowFrame() {
    if (!_controller || _state < 0 || !gameObject()) return;
    const AnimatorState& s = _controller->states()[_state];
    if (s.frames.empty()) return;
    int n = static_cast<int>(s.frames.size());
    // At 0.7 seconds and 8 frames per second this is floor(5.6) = 5. With 4 frames, a looping
    // state shows 5 % 4 = 1 and any other stays on the last one, 3.
    int frame = static_cast<int>(std::floor(_stateTime * s.frameRate));
    frame = s.loop ? frame % n : std::min(frame, n - 1);
    FrameTarget& target = _frameTarget;
    const unsigned version = gameObject()->componentsVersion();
    if (!target.isKnown || target.componentsVersion != version) {
        target.sprite = gameObject()->GetComponent<SpriteRenderer>();
        target.image = target.sprite ? nullptr : gameObject()->GetComponent<Image>();
        target.componentsVersion = version;
        target.isKnown = true;
    }
    if (target.sprite)
        target.sprite->SetSprite(s.frames[frame]);
    else if (target.image)
        target.image->SetSprite(s.frames[frame]);
}

void Animator::Awake() {
    EnsureHook();
    // Values that already match the controller in number are kept, so parameters set before Awake
    // survive it.
    if (_controller && _values.size() != _controller->parameters().size()) ResetParameters();
    if (_controller && _state < 0) EnterState(_controller->defaultState());
    ShowFrame();
}

void Animator::OnEnable() { Active().list.push_back(this); }

void Animator::OnDisable() {
    ActiveAnimators& active = Active();
    if (!active.isTicking) {
        std::erase(active.list, this);
        return;
    }
    // Erasing here would shift the later animators under the running loop, and one of them would
    // miss its tick.
    for (Animator*& a : active.list) {
        if (a != this) continue;
        a = nullptr;
        active.hasHoles = true;
    }
}

}  // namespace hl
