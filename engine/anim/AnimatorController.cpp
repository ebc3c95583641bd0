/*
 * Turns a JSON description of states, parameters and transitions into one object shared by those
 * who ask for the same address. A field read goes through Load, which answers from the cache or
 * reads the file and hands it to FromJson. Parsing goes in a fixed order, parameters and states
 * before the default state and the transitions, because the later parts name the earlier ones and
 * are checked against them. Transitions keep states as indexes, while conditions keep the
 * parameter's name. An error makes the whole controller fail with a message that holds the address
 * and a place in the file.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"
#include "engine/platform/JsonRelease.h"

namespace hl {
namespace {

// Weak pointers, so the cache does not keep a controller alive: once its last user lets go, the
// next Load reads the file again.
std::map<std::string, std::weak_ptr<AnimatorController>>& Cache() {
    static std::map<std::string, std::weak_ptr<AnimatorController>> cache;
    return cache;
}

// Writes a message such as "a.json: /states/2/frames: no frames" when the caller wants one. It
// returns false in each case, and FromJson follows it with a comma and nullptr to report and
// return in one statement.
bool Fail(std::string* error, const std::string& address, const std::string& where,
          const std::string& what) {
    if (error) *error = address + ": " + where + ": " + what;
    return false;
}

// Names are matched exactly, case included. An unknown one returns false and leaves out as it was.
bool ParseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool") out = AnimatorParameterType::Bool;
    else if (s == "int") out = AnimatorParameterType::Int;
    else if (s == "float") out = AnimatorParameterType::Float;
    else if (s == "trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

bool ParseMode(const std::string& s, ConditionMode& out) {
    static const std::map<std::string, ConditionMode> modes = {
        {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},
        {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less}};
    auto it = modes.find(s);
    if (it == modes.end()) return false;
    out = it->second;
    return true;
}

// {"time": 0.1, "call": "PlayAudio.PlaySFX", "arg": 5}
bool ReadEvent(const Json& e, AnimationEvent& out, std::string* what) {
    // The comma operator stores the message and then returns false, so what must not be null here.
    if (!e.is_object() || !e.contains("call") || !e["call"].is_string())
        return *what = "expected {\"time\": seconds, \"call\": \"Type.Operation\", \"arg\": value}", false;
    // Unknown keys are refused, so a misspelt "time" is reported instead of quietly giving an
    // event at 0 seconds.
    for (auto& [key, value] : e.items())
        if (key != "time" && key != "call" && key != "arg")
            return *what = "unknown key \"" + key + "\" in an event", false;
    // A missing time means 0, which makes the event due as soon as the state is entered. A time
    // that is not a number throws, and FromJson catches it.
    out.time = e.value("time", 0.0f);
    if (!(out.time >= 0)) return *what = "an event's time is 0 or more seconds", false;
    const std::string name = e["call"].get<std::string>();
    out.call.method = FindContentMethod(name);
    if (!out.call.method) return *what = "no component operation \"" + name + "\" can be called", false;
    // A missing argument is passed on as null, so the method's own description decides whether
    // that is acceptable.
    return ReadCallArgument(*out.call.method, e.contains("arg") ? &e["arg"] : nullptr,
                            out.call.argument, what);
}

}  // namespace

// The first match wins, so a later state with the same name cannot be found by name. The result is
// an index into states(), or -1.
int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j,
                                                                 const std::string& address,
                                                                 std::string* error) {
    auto c = std::make_shared<AnimatorController>();
    c->_address = address;
    std::string what;
    // Each member is looked up once. The first read of an item (at, value) is the one that
    // refuses an item that is not an object, with nlohmann's words; the later ones find.
    auto member = [](const Json& o, const char* key) -> const Json* {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    };
    // A string read in place; anything else is refused as get<std::string>() refuses it.
    auto text = [](const Json& v) -> const std::string& {
        if (!v.is_string()) v.get<std::string>();
        return v.get_ref<const std::string&>();
    };
    // The JSON library throws on a missing key or a wrong type, and the catch below turns that
    // into an ordinary error.
    try {
        if (!j.is_object()) return Fail(error, address, "/", "expected an object"), nullptr;
        if (const Json* parameters = member(j, "parameters")) {
            for (std::size_t i = 0; i < parameters->size(); ++i) {
                const Json& p = (*parameters)[i];
                AnimatorParameter param;
                param.name = p.at("name").get<std::string>();
                if (!ParseType(p.value("type", "bool"), param.type))
                    return Fail(error, address, "/parameters/" + std::to_string(i) + "/type",
                                "expected bool, int, float or trigger"),
                           nullptr;
                // A default of true becomes 1 and false 0, while a number is taken as it is.
                // Without the key the value stays 0.
                if (const Json* d = member(p, "default"))
                    param.defaultValue = d->is_boolean() ? (d->get<bool>() ? 1.f : 0.f) : d->get<float>();
                c->_parameters.push_back(std::move(param));
            }
        }
        const Json* states = member(j, "states");
        // At least one state is required, which also makes the initial _defaultState of 0 a valid
        // index when the file names no default.
        if (!states || !states->is_array() || states->empty())
            return Fail(error, address, "/states", "a controller needs at least one state"), nullptr;
        c->_states.reserve(states->size());
        for (std::size_t i = 0; i < states->size(); ++i) {
            const Json& s = (*states)[i];
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            const Json* frameRate = member(s, "frameRate");
            state.frameRate = frameRate ? frameRate->get<float>() : 8.0f;
            const Json* loop = member(s, "loop");
            state.loop = loop ? loop->get<bool>() : true;
            const Json& frames = s.at("frames");
            if (frames.is_array()) state.frames.reserve(frames.size());
            // The library iterates a lone string as a single item, so "frames" may also be one
            // address. A null gives no items and is refused below.
            for (const Json& f : frames) state.frames.push_back(Sprite::Load(text(f)));
            if (state.frames.empty())
                return Fail(error, address, "/states/" + std::to_string(i) + "/frames", "no frames"), nullptr;
            const Json* events = member(s, "events");
            // The null test is part of the loop condition, so a state without events skips the
            // loop.
            for (std::size_t k = 0; events && k < events->size(); ++k) {
                if (!ReadEvent((*events)[k], state.events.emplace_back(), &what))
                    return Fail(error, address,
                                "/states/" + std::to_string(i) + "/events/" + std::to_string(k), what),
                           nullptr;
            }
            // FireDueEvents stops at the first event that is not due yet, so the times must
            // ascend. The stable sort keeps events with equal times in file order: 0.5, 0.1, 0.1
            // becomes the two at 0.1 as written, then 0.5.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            c->_states.push_back(std::move(state));
        }
        if (const Json* defaultState = member(j, "defaultState")) {
            c->_defaultState = c->FindState(text(*defaultState));
            if (c->_defaultState < 0) return Fail(error, address, "/defaultState", "unknown state"), nullptr;
        }
        if (const Json* transitions = member(j, "transitions")) {
            // Gives the loop over conditions something empty to iterate, so a transition without
            // the key needs no branch of its own.
            static const Json kNoConditions = Json::array();
            c->_transitions.reserve(transitions->size());
            for (std::size_t i = 0; i < transitions->size(); ++i) {
                const Json& t = (*transitions)[i];
                AnimatorTransition tr;
                const std::string from = t.value("from", "any");
                // "any" and an unknown name both give -1, so the check below compares the text as
                // well to tell them apart. A state that is itself called "any" cannot be named as
                // a source.
                tr.from = from == "any" ? -1 : c->FindState(from);
                tr.to = c->FindState(text(t.at("to")));
                if ((from != "any" && tr.from < 0) || tr.to < 0)
                    return Fail(error, address, "/transitions/" + std::to_string(i), "unknown state"), nullptr;
                const Json* hasExitTime = member(t, "hasExitTime");
                tr.hasExitTime = hasExitTime ? hasExitTime->get<bool>() : false;
                const Json* conditions = member(t, "conditions");
                for (const Json& cond : conditions ? *conditions : kNoConditions) {
                    AnimatorCondition ac;
                    ac.parameter = cond.at("parameter").get<std::string>();
                    // Checked at load time, because ConditionsHold would read an unknown parameter
                    // as 0 without a word.
                    if (c->FindParameter(ac.parameter) < 0)
                        return Fail(error, address, "/transitions/" + std::to_string(i),
                                    "unknown parameter \"" + ac.parameter + "\""),
                               nullptr;
                    if (!ParseMode(cond.value("mode", "if"), ac.mode))
                        return Fail(error, address, "/transitions/" + std::to_string(i),
                                    "unknown condition mode"),
                               nullptr;
                    const Json* value = member(cond, "value");
                    // The threshold is not used by the modes "if" and "ifNot", so it may be left
                    // out.
                    ac.threshold = value ? value->get<float>() : 0.0f;
                    tr.conditions.push_back(std::move(ac));
                }
                c->_transitions.push_back(std::move(tr));
            }
        }
    } catch (const Json::exception& e) {
        // An exception does not say which item was being read, so the place is just "/" and the
        // library's text carries the detail.
        Fail(error, address, "/", e.what());
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& address,
                                                             std::string* error) {
    // A hit returns at once and leaves *error untouched, so callers judge success by the pointer.
    if (auto cached = Cache()[address].lock()) return cached;
    Json j;
    JsonReleaseScope release(j);
    if (!ContentLoader::ReadJson(address, j, error)) return nullptr;
    auto c = FromJson(j, address, error);
    // Only a success is stored, so a file that failed is read again on the next request.
    if (c) Cache()[address] = c;
    return c;
}

// A JSON null is a valid value that clears the controller. A string that fails to load leaves out
// null and passes Load's message to the context.
bool FieldCodec<AnimatorControllerPtr>::Read(const Json& j, AnimatorControllerPtr& out,
                                             LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected the address of an animation controller");
    std::string error;
    out = AnimatorController::Load(j.get<std::string>(), &error);
    if (!out) return ctx.Fail(error);
    return true;
}

}  // namespace hl
