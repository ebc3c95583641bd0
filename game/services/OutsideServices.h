#pragma once
// The outside services the game starts, as interfaces with the local providers this desktop
// build ships:
// - GameServicesPlatform: the platform that also serves the remote configuration. Locally it
//   only records that it was started (and with which environment) and signs in anonymously
//   without any account; the configuration itself comes from RemoteConfigService.
// - MobileAnalyticsSdk: a local sink that keeps the events it was given in memory (and writes
//   them to the debug log) once collection is switched on. Nothing is sent anywhere.
// - AdsSdk: a house provider whose banners load at once and are never shown.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hl {

class GameServicesPlatform {
public:
    struct InitializationOptions {
        std::string environmentName;
    };
    static void Initialize(const InitializationOptions& options);
    static bool IsInitialized();
    static std::string EnvironmentName();
    static bool IsSignedIn();
    static void SignInAnonymously();
    static void Reset();
};

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

class MobileAnalyticsSdk {
public:
    struct Event {
        std::string name, parameter, value;
    };
    using StatusContinuation = std::function<void(DependencyStatus)>;

    // The answer may arrive on another thread; the continuation may only call this SDK and
    // the log.
    static void CheckAndFixDependenciesAsync(StatusContinuation continuation);
    static void SetAnalyticsCollectionEnabled(bool isEnabled);
    static bool IsCollectionEnabled();
    static void LogEvent(const std::string& name, const std::string& parameter,
                         const std::string& value);
    static std::vector<Event> RecordedEvents();
    static const char* StatusName(DependencyStatus status);
    // Tests: the status the next check answers with.
    static void SetStatusForTests(DependencyStatus status);
    static void Reset();
};

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320, height = 50;  // the standard banner
    static AdSize Banner() { return {}; }
};

struct AdRequest {};

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request);
    void Hide() { _isHidden = true; }
    void Show() { _isHidden = false; }
    void Destroy() { _isDestroyed = true; }
    bool IsHidden() const { return _isHidden; }
    bool IsLoaded() const { return _isLoaded; }
    bool IsDestroyed() const { return _isDestroyed; }
    AdPosition position() const { return _position; }
    const std::string& unitId() const { return _unitId; }
    // Called after each load.
    std::function<void()> OnBannerAdLoaded;

private:
    std::string _unitId;
    AdSize _size;
    AdPosition _position;
    bool _isHidden = false;
    bool _isLoaded = false;
    bool _isDestroyed = false;
};

class AdsSdk {
public:
    static void Initialize(std::function<void()> onInitializationComplete);
};

}  // namespace hl
