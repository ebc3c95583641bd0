/*
 * Keeps the platform's and the analytics SDK's state in two function-local statics, so every
 * caller in the process shares it and nothing outlives the run. Analytics events are recorded only
 * after collection has been switched on, and the event list and next status are reached under one
 * mutex. The dependency check, the banner load and the ads start-up all call back before they
 * return, so callers must be ready for the answer first.
 */
#include "game/services/OutsideServices.h"

#include <atomic>

#include "engine/platform/Log.h"

namespace hl {
namespace {

struct PlatformState {
    bool isInitialized = false;
    bool isSignedIn = false;
    std::string environment;
};
PlatformState& Platform() {
    static PlatformState state;
    return state;
}

struct SdkState {
    // Guards events and nextStatus. isCollecting is atomic instead, so it can be read without
    // taking the lock.
    std::mutex mutex;
    std::atomic<bool> isCollecting{false};
    std::vector<MobileAnalyticsSdk::Event> events;
    DependencyStatus nextStatus = DependencyStatus::Available;
};
SdkState& Sdk() {
    static SdkState state;
    return state;
}

}  // namespace

void GameServicesPlatform::Initialize(const InitializationOptions& options) {
    Platform().isInitialized = true;
    Platform().environment = options.environmentName;
}
bool GameServicesPlatform::IsInitialized() {
    return Platform().isInitialized;
}
std::string GameServicesPlatform::EnvironmentName() {
    return Platform().environment;
}
bool GameServicesPlatform::IsSignedIn() {
    return Platform().isSignedIn;
}
void GameServicesPlatform::SignInAnonymously() {
    Platform().isSignedIn = true;
}
// Assigning a fresh struct also resets a field added later, without a change here.
void GameServicesPlatform::Reset() {
    Platform() = PlatformState{};
}

void MobileAnalyticsSdk::CheckAndFixDependenciesAsync(StatusContinuation continuation) {
    DependencyStatus status;
    {
        // The lock ends with this block, before the continuation runs. The continuation may call
        // LogEvent, which takes the same non-recursive mutex and would deadlock if it were still
        // held.
        std::lock_guard lock(Sdk().mutex);
        status = Sdk().nextStatus;
    }
    if (continuation) continuation(status);
}

void MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(bool isEnabled) {
    Sdk().isCollecting = isEnabled;
}

bool MobileAnalyticsSdk::IsCollectionEnabled() {
    return Sdk().isCollecting;
}

void MobileAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter,
                                  const std::string& value) {
    if (!Sdk().isCollecting) return;  // an SDK without collection sends nothing
    {
        std::lock_guard lock(Sdk().mutex);
        Sdk().events.push_back({name, parameter, value});
    }
    Log::Debug("mobile analytics: " + name + " " + parameter + "=" + value);
}

std::vector<MobileAnalyticsSdk::Event> MobileAnalyticsSdk::RecordedEvents() {
    // The copy is made under the lock, so a caller can walk the result while other threads append
    // events.
    std::lock_guard lock(Sdk().mutex);
    return Sdk().events;
}

const char* MobileAnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

void MobileAnalyticsSdk::SetStatusForTests(DependencyStatus status) {
    std::lock_guard lock(Sdk().mutex);
    Sdk().nextStatus = status;
}

void MobileAnalyticsSdk::Reset() {
    // The fields are reset one by one because a struct holding a mutex and an atomic cannot be
    // assigned, and the mutex is in use here.
    std::lock_guard lock(Sdk().mutex);
    Sdk().events.clear();
    Sdk().isCollecting = false;
    Sdk().nextStatus = DependencyStatus::Available;
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : _unitId(std::move(unitId)), _size(size), _position(position) {}

void BannerView::LoadAd(const AdRequest&) {
    if (_isDestroyed) return;
    _isLoaded = true;  // the house banner is always at hand
    // Runs inside LoadAd, so the handler must be assigned beforehand; it already sees IsLoaded()
    // as true.
    if (OnBannerAdLoaded) OnBannerAdLoaded();
}

void AdsSdk::Initialize(std::function<void()> onInitializationComplete) {
    if (onInitializationComplete) onInitializationComplete();
}

}  // namespace hl
