/*
 * Queues content requests and finishes them at the start of a later frame, with one State shared
 * by the caller's handle and the queue. ProcessRequests takes the due requests off the list, loads
 * each template, stores the outcome and completes the operation. Each success counts one user of
 * its address; Release gives that use back and frees the template when the count reaches zero.
 */
#include "engine/assets/AssetLoader.h"

#include <map>
#include <vector>

#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace hl {

struct AssetHandle::State {
    std::string address;
    bool instantiate = false;
    Ref<Transform> parent;
    // Tells "no parent was asked for" from "the parent was destroyed while waiting", since the Ref
    // is empty in both cases.
    bool hasParent = false;
    bool inWorldSpace = false;
    long requestedFrame = 0;
    AsyncStatus status = AsyncStatus::None;
    Ref<GameObject> result;
    std::string error;
    AsyncOperationPtr op = std::make_shared<AsyncOperation>();
    bool released = false;
};

namespace {
std::vector<std::shared_ptr<AssetHandle::State>>& Pending() {
    static std::vector<std::shared_ptr<AssetHandle::State>> pending;
    return pending;
}
std::map<std::string, int>& TemplateUsers() {
    static std::map<std::string, int> users;
    return users;
}
void EnsureHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(FrameStage::FrameStart, [] { AssetLoader::ProcessRequests(); });
}
std::shared_ptr<AssetHandle::State> Request(const std::string& address, bool instantiate) {
    EnsureHook();
    auto s = std::make_shared<AssetHandle::State>();
    s->address = address;
    s->instantiate = instantiate;
    s->requestedFrame = Time::frameCount();
    Pending().push_back(s);
    return s;
}
}  // namespace

bool AssetHandle::isDone() const { return _state && _state->op->isDone(); }
AsyncStatus AssetHandle::status() const { return _state ? _state->status : AsyncStatus::None; }
GameObject* AssetHandle::result() const { return _state ? _state->result.Get() : nullptr; }
const std::string& AssetHandle::error() const {
    static const std::string none;
    return _state ? _state->error : none;
}
AsyncOperationPtr AssetHandle::operation() const { return _state ? _state->op : nullptr; }

void AssetHandle::Release() {
    if (!_state || _state->released) return;
    _state->released = true;
    if (_state->status == AsyncStatus::Succeeded) {
        if (_state->instantiate && _state->result) Destroy(_state->result.Get());
        // The count is per address and shared by both kinds of request: with two handles the first
        // Release goes from 2 to 1 and keeps the template, the second reaches 0 and frees it.
        // Waiting or failed requests never added a use, so they skip this.
        int& users = TemplateUsers()[_state->address];
        if (--users <= 0) {
            TemplateUsers().erase(_state->address);
            ContentLoader::Release(_state->address);
        }
    }
    _state.reset();
}

AssetHandle AssetLoader::InstantiateAsync(const std::string& address, Transform* parent,
                                          bool inWorldSpace) {
    auto s = Request(address, true);
    s->parent.Reset(parent);
    s->hasParent = parent != nullptr;
    s->inWorldSpace = inWorldSpace;
    return AssetHandle(s);
}

AssetHandle AssetLoader::LoadAsync(const std::string& address) {
    return AssetHandle(Request(address, false));
}

void AssetLoader::ProcessRequests() {
    auto& pending = Pending();
    long frame = Time::frameCount();
    std::vector<std::shared_ptr<AssetHandle::State>> due, later;
    // A request made in frame 7 is due from frame 8. The list is split and replaced before any
    // work starts, so a request made while content is being instantiated joins the queue without
    // disturbing this loop.
    for (auto& s : pending) (s->requestedFrame < frame ? due : later).push_back(s);
    pending = later;
    for (auto& s : due) {
        // A handle released while it waited drops its request before any content is read.
        if (s->released) continue;
        std::string err;
        GameObject* t = ContentLoader::LoadTemplate(s->address, &err);
        if (t && s->hasParent && !s->parent) err = s->address + ": the parent was destroyed";
        if (!t || !err.empty()) {
            s->status = AsyncStatus::Failed;
            s->error = err;
            Log::Error("content: " + err);
        } else {
            TemplateUsers()[s->address]++;
            s->status = AsyncStatus::Succeeded;
            s->result.Reset(s->instantiate ? Instantiate(t, s->parent.Get(), s->inWorldSpace) : t);
        }
        // Completed last, so that code waiting on the operation finds the status, result and error
        // already set.
        s->op->Complete();
    }
}

int AssetLoader::PendingCount() { return static_cast<int>(Pending().size()); }

}  // namespace hl
