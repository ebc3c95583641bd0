#pragma once
// An operation that completes on a later frame (scene load, asset load, request). Routines can
// co_await it; others poll isDone() or add a completion callback.
#include <functional>
#include <memory>
#include <vector>

namespace hl {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return _done; }
    float progress() const { return _progress; }
    void SetProgress(float p) { _progress = p; }
    void OnCompleted(std::function<void()> cb) {
        if (_done)
            cb();
        else
            _callbacks.push_back(std::move(cb));
    }
    void Complete() {
        if (_done) return;
        _done = true;
        _progress = 1.0f;
        auto cbs = std::move(_callbacks);
        for (auto& cb : cbs) cb();
    }

private:
    bool _done = false;
    float _progress = 0;
    std::vector<std::function<void()>> _callbacks;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace hl
