#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/assets/ContentLoader.h"
#include "engine/assets/FieldCodec.h"

namespace hl {
namespace {

std::map<std::string, std::weak_ptr<AnimatorController>>& Cache() {
    static std::map<std::string, std::weak_ptr<AnimatorController>> cache;
    return cache;
}

bool Fail(std::string* error, const std::string& address, const std::string& where,
          const std::string& what) {
    if (error) *error = address + ": " + where + ": " + what;
    return false;
}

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
    if (!e.is_object() || !e.contains("call") || !e["call"].is_string())
        return *what = "expected {\"time\": seconds, \"call\": \"Type.Operation\", \"arg\": value}", false;
    for (auto& [key, value] : e.items())
        if (key != "time" && key != "call" && key != "arg")
            return *what = "unknown key \"" + key + "\" in an event", false;
    out.time = e.value("time", 0.0f);
    if (!(out.time >= 0)) return *what = "an event's time is 0 or more seconds", false;
    const std::string name = e["call"].get<std::string>();
    out.call.method = FindContentMethod(name);
    if (!out.call.method) return *what = "no component operation \"" + name + "\" can be called", false;
    return ReadCallArgument(*out.call.method, e.contains("arg") ? &e["arg"] : nullptr,
                            out.call.argument, what);
}

}  // namespace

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
    try {
        if (!j.is_object()) return Fail(error, address, "/", "expected an object"), nullptr;
        for (std::size_t i = 0; j.contains("parameters") && i < j["parameters"].size(); ++i) {
            const Json& p = j["parameters"][i];
            std::string where = "/parameters/" + std::to_string(i);
            AnimatorParameter param;
            param.name = p.at("name").get<std::string>();
            if (!ParseType(p.value("type", "bool"), param.type))
                return Fail(error, address, where + "/type", "expected bool, int, float or trigger"), nullptr;
            if (p.contains("default"))
                param.defaultValue = p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.f : 0.f)
                                                               : p["default"].get<float>();
            c->_parameters.push_back(param);
        }
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return Fail(error, address, "/states", "a controller needs at least one state"), nullptr;
        for (std::size_t i = 0; i < j["states"].size(); ++i) {
            const Json& s = j["states"][i];
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            state.frameRate = s.value("frameRate", 8.0f);
            state.loop = s.value("loop", true);
            for (const Json& f : s.at("frames")) state.frames.push_back(Sprite::Load(f.get<std::string>()));
            if (state.frames.empty())
                return Fail(error, address, "/states/" + std::to_string(i) + "/frames", "no frames"), nullptr;
            for (std::size_t k = 0; s.contains("events") && k < s["events"].size(); ++k) {
                std::string where = "/states/" + std::to_string(i) + "/events/" + std::to_string(k);
                if (!ReadEvent(s["events"][k], state.events.emplace_back(), &what))
                    return Fail(error, address, where, what), nullptr;
            }
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            c->_states.push_back(std::move(state));
        }
        if (j.contains("defaultState")) {
            c->_defaultState = c->FindState(j["defaultState"].get<std::string>());
            if (c->_defaultState < 0) return Fail(error, address, "/defaultState", "unknown state"), nullptr;
        }
        for (std::size_t i = 0; j.contains("transitions") && i < j["transitions"].size(); ++i) {
            const Json& t = j["transitions"][i];
            std::string where = "/transitions/" + std::to_string(i);
            AnimatorTransition tr;
            std::string from = t.value("from", "any");
            tr.from = from == "any" ? -1 : c->FindState(from);
            tr.to = c->FindState(t.at("to").get<std::string>());
            if ((from != "any" && tr.from < 0) || tr.to < 0)
                return Fail(error, address, where, "unknown state"), nullptr;
            tr.hasExitTime = t.value("hasExitTime", false);
            for (const Json& cond : t.value("conditions", Json::array())) {
                AnimatorCondition ac;
                ac.parameter = cond.at("parameter").get<std::string>();
                if (c->FindParameter(ac.parameter) < 0)
                    return Fail(error, address, where, "unknown parameter \"" + ac.parameter + "\""), nullptr;
                if (!ParseMode(cond.value("mode", "if"), ac.mode))
                    return Fail(error, address, where, "unknown condition mode"), nullptr;
                ac.threshold = cond.value("value", 0.0f);
                tr.conditions.push_back(ac);
            }
            c->_transitions.push_back(std::move(tr));
        }
    } catch (const Json::exception& e) {
        Fail(error, address, "/", e.what());
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& address,
                                                             std::string* error) {
    if (auto cached = Cache()[address].lock()) return cached;
    Json j;
    if (!ContentLoader::ReadJson(address, j, error)) return nullptr;
    auto c = FromJson(j, address, error);
    if (c) Cache()[address] = c;
    return c;
}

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
