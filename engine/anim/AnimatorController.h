#pragma once
// Animation controllers are content (content/anim/*.json, documented in docs/CONTENT.md):
// parameters, states that show sprite frames at a frame rate, and transitions on parameter
// conditions. One controller is shared by every Animator that uses it.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentCall.h"
#include "engine/assets/ReflectFwd.h"
#include "engine/render/Sprite.h"

namespace hl {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

// A component call made when a state has played for `time` seconds, once each time the state is
// entered; it goes to the animator's own object (a sound, a particle burst...).
struct AnimationEvent {
    float time = 0;
    ContentCall call;
};

struct AnimatorState {
    std::string name;
    std::vector<SpritePtr> frames;
    float frameRate = 8;
    bool loop = true;
    std::vector<AnimationEvent> events;  // in content order
    float Length() const { return frameRate > 0 ? frames.size() / frameRate : 0; }
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;  // waits until the state's frames have played once
};

class AnimatorController {
public:
    // Cached by address; null with *error set when the file cannot be used.
    static std::shared_ptr<AnimatorController> Load(const std::string& address,
                                                    std::string* error = nullptr);
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, const std::string& address,
                                                        std::string* error);

    const std::string& address() const { return _address; }
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorState>& states() const { return _states; }
    const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
    int defaultState() const { return _defaultState; }
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;

private:
    std::string _address;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

// A content address string.
template <>
struct FieldCodec<AnimatorControllerPtr> {
    static bool Read(const Json& j, AnimatorControllerPtr& out, LoadContext& ctx);
};

}  // namespace hl
