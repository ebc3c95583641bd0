#pragma once
// Asynchronous loading of content by address, finished on a later frame, through handles.
//
//   AssetHandle h = AssetLoader::InstantiateAsync("levels/combo/S_Level1.json", grid, false);
//   co_await WaitFor(h.operation());
//   if (h.status() == AsyncStatus::Succeeded) use(h.result());
//   ...
//   h.Release();   // destroys the instance; the template is freed when no handle needs it
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"

namespace hl {

enum class AsyncStatus { None, Succeeded, Failed };

class AssetHandle {
public:
    AssetHandle() = default;
    bool IsValid() const { return static_cast<bool>(_state); }
    bool isDone() const;
    AsyncStatus status() const;
    GameObject* result() const;  // the instance (or template for LoadAsync); null when failed
    const std::string& error() const;
    AsyncOperationPtr operation() const;
    void Release();

    struct State;
    explicit AssetHandle(std::shared_ptr<State> s) : _state(std::move(s)) {}

private:
    std::shared_ptr<State> _state;
};

class AssetLoader {
public:
    // Copies the content at address under parent; with inWorldSpace false the copy keeps the
    // content's own local placement under the parent.
    static AssetHandle InstantiateAsync(const std::string& address, Transform* parent = nullptr,
                                        bool inWorldSpace = false);
    // Loads the template only.
    static AssetHandle LoadAsync(const std::string& address);
    // Runs the requests made in earlier frames (frame loop, FrameStart).
    static void ProcessRequests();
    static int PendingCount();
};

}  // namespace hl
