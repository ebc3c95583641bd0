#pragma once
// Answers "is there a working connection?" before the game uses the network. A check host
// and port must be set (connectivity.host, connectivity.port); without them the answer is
// "no" at once and nothing is sent. Otherwise a TCP connection to that host is opened (this
// takes the place of a ping, which needs privileges on desktops) while the busy overlay shows;
// the answer is "no" when the connection fails or takes longer than 10 s of real time. Checks
// may overlap: the overlay shows while any of them runs.
//
//   auto check = InternetCheckerUtil::Instance()->IsInternetConnectionAvailable();
//   co_await WaitFor(check);
//   if (check->IsConnected()) ...
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace hl {

class ConnectivityCheck : public AsyncOperation {
public:
    bool IsConnected() const { return _isConnected; }
    void Finish(bool isConnected) {
        _isConnected = isConnected;
        Complete();
    }

private:
    bool _isConnected = false;
};

using ConnectivityCheckPtr = std::shared_ptr<ConnectivityCheck>;

class InternetCheckerUtil : public Singleton<InternetCheckerUtil> {
public:
    static void Reflect(TypeBuilder<InternetCheckerUtil>&) {}

    static constexpr float _constPingLimitSeconds = 10.0f;

    // Starts a check; it always completes, with true when connected.
    ConnectivityCheckPtr IsInternetConnectionAvailable();
    // A check host and port are set.
    static bool IsNetworkReachable();
    int OverlayUsers() const { return _overlayUsers; }

    void Awake() override;
    void OnDestroy() override;

private:
    Routine RunCheck(ConnectivityCheckPtr check);
    Routine CheckPing(std::shared_ptr<bool> answer);
    void ShowOverlay();
    void HideOverlay();

    int _overlayUsers = 0;
    std::vector<ConnectivityCheckPtr> _pending;
};

}  // namespace hl
