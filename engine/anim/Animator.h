#pragma once
// Plays an animation controller on the SpriteRenderer (or UI Image) of its object.
//
// Parameters are set by code; once per frame (after Update) the animator takes the first
// transition whose conditions hold (transitions from any state first, then those of the current
// state), consumes the triggers it used, tells the exit listeners which state was left, and shows
// the frame of the current state. A state's events (see AnimatorController.h) are called on
// this object once per entry into the state, in the frame its time reaches theirs.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class Image;
class SpriteRenderer;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& t);

    const AnimatorControllerPtr& runtimeAnimatorController() const { return _controller; }
    // Replaces the controller; parameters return to the new controller's defaults.
    void SetRuntimeAnimatorController(AnimatorControllerPtr controller);

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    std::string currentStateName() const;
    float stateTime() const { return _stateTime; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }

    // Called with the name of every state the animator leaves.
    int AddStateExitListener(std::function<void(const std::string&)> listener);
    void RemoveStateExitListener(int id);

    // Advances by dt seconds (the frame loop calls it; tests may too).
    void Tick(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetParameters();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void EnterState(int state);
    void ShowFrame();
    void FireDueEvents();
    float* Param(const std::string& name);
    const float* Param(const std::string& name) const;

    AnimatorControllerPtr _controller;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    std::vector<float> _values;
    int _state = -1;
    float _stateTime = 0;
    std::size_t _firedEvents = 0;
    unsigned _stateEntries = 0;  // events of the current state already called (sorted by time)
    // Listeners belong to the object that added them: a copy made by Instantiate starts
    // without them (they would call back into the original).
    Transient<std::vector<std::pair<int, std::function<void(const std::string&)>>>> _exitListeners;
    int _nextListenerId = 0;
    // What shows the frames (the first SpriteRenderer of the object, else its first Image),
    // looked up again when the object's components change; a copy looks it up afresh.
    struct FrameTarget {
        bool isKnown = false;
        unsigned componentsVersion = 0;
        SpriteRenderer* sprite = nullptr;
        Image* image = nullptr;
    };
    Transient<FrameTarget> _frameTarget;
};

}  // namespace hl
