/*
 * Each call makes a check object, which the caller waits on while RunCheck probes the host and
 * finishes it. Unfinished checks stay in _pending so that OnDestroy can answer them, and a user
 * count shares one overlay between overlapping checks.
 */
#include "game/services/InternetCheckerUtil.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "game/core/LoaderManager.h"
#include "game/services/ServiceSettings.h"

namespace hl {
namespace {
std::string CheckHost() {
    return Settings::Instance().GetString(ServiceSettings::_constConnectivityHost);
}
int CheckPort() {
    return Settings::Instance().GetInt(ServiceSettings::_constConnectivityPort, 0);
}
}  // namespace

void InternetCheckerUtil::Awake() {
    ClaimInstance();
}

void InternetCheckerUtil::OnDestroy() {
    // Every caller gets an answer, even when the checker goes away first.
    auto pending = std::move(_pending);
    // The list was moved out first, so a change to _pending during Finish can't upset this loop.
    for (auto& check : pending) check->Finish(false);
    Singleton<InternetCheckerUtil>::OnDestroy();
}

bool InternetCheckerUtil::IsNetworkReachable() {
    const int port = CheckPort();
    // An unset port reads as 0 and counts as no network.
    return !CheckHost().empty() && port > 0 && port <= 65535;
}

ConnectivityCheckPtr InternetCheckerUtil::IsInternetConnectionAvailable() {
    auto check = std::make_shared<ConnectivityCheck>();
    if (!IsNetworkReachable()) {
        check->Finish(false);  // no network: no probe, no overlay
        return check;
    }
    // Listed before the routine starts, since RunCheck takes the check out again when it ends.
    _pending.push_back(check);
    StartRoutine(RunCheck(check));
    return check;
}

Routine InternetCheckerUtil::RunCheck(ConnectivityCheckPtr check) {
    ShowOverlay();
    auto answer = std::make_shared<bool>(false);
    co_await CheckPing(answer);
    co_await NextFrame();
    HideOverlay();
    // Taken off the list before Finish, so OnDestroy can't finish the same check a second time.
    _pending.erase(std::remove(_pending.begin(), _pending.end(), check), _pending.end());
    check->Finish(*answer);
}

Routine InternetCheckerUtil::CheckPing(std::shared_ptr<bool> answer) {
    std::string host = CheckHost();
    if (host.find(':') != std::string::npos) host = "[" + host + "]";  // IPv6 literal
    HttpRequest probe;
    probe.url = "http://" + host + ":" + std::to_string(CheckPort()) + "/";
    probe.isConnectOnly = true;
    probe.timeoutSeconds = _constPingLimitSeconds;
    HttpOperationPtr op = HttpClient::Send(std::move(probe));
    // Counted in real time, so the limit also expires while the game is paused.
    float elapsed = 0;
    while (!op->isDone() && elapsed < _constPingLimitSeconds) {
        co_await NextFrame();
        elapsed += Time::unscaledDeltaTime();
    }
    // Asks the operation, not the clock: a probe that completes in the very frame the limit passes
    // still counts.
    if (!op->isDone()) {
        op->Abort();
        *answer = false;
        co_return;
    }
    *answer = op->response().isTransferComplete;
}

void InternetCheckerUtil::ShowOverlay() {
    // Two overlapping checks take the count 0, 1, 2, 1, 0: the loader is switched on at the first
    // step and off at the last.
    if (_overlayUsers++ == 0)
        if (LoaderManager* loader = LoaderManager::Instance()) loader->ActivateLoader();
}

void InternetCheckerUtil::HideOverlay() {
    if (_overlayUsers > 0 && --_overlayUsers == 0)
        if (LoaderManager* loader = LoaderManager::Instance()) loader->DeactivateLoader();
}

HL_REGISTER_COMPONENT(InternetCheckerUtil);

}  // namespace hl
