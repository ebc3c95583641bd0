/*
 * Awake settles the store flavour and installs the GameSeams hooks, then Start runs a routine that
 * waits for the connectivity check, the fetch and one more frame before applying the answer. The
 * store has to be known first because it prefixes each remote key. Applying stores the values,
 * tells the game manager and the listeners, and then compares the experiment names with those kept
 * in Preferences, so a name already seen in an earlier run is not reported again.
 */
#include "game/services/RemoteConfigManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/core/AsyncLoader.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/services/AnalyticsTracker.h"
#include "game/services/InternetCheckerUtil.h"
#include "game/services/OutsideServices.h"
#include "game/services/RemoteConfigService.h"
#include "game/services/ServiceSettings.h"

namespace hl {
namespace {
// The comparison is exact and case-sensitive: "Google" is not a known store.
bool IsKnownStore(const std::string& store) {
    return store == "google" || store == "amazon" || store == "apkpure";
}
}  // namespace

void RemoteConfigManager::Reflect(TypeBuilder<RemoteConfigManager>& t) {
    t.Field("_publishedStore", &RemoteConfigManager::_publishedStore);
}

// A known setting wins over the asset. With the setting "amazon" and an asset naming "google" the
// result is "amazon"; with "Google" a warning is logged and the asset's "google" is used. The
// asset's own name is not checked against the list.
std::string RemoteConfigManager::ChooseStore(const PublishedStorePtr& publishedStore) {
    const std::string setting = Settings::Instance().GetString(ServiceSettings::_constStoreFlavour);
    if (!setting.empty()) {
        if (IsKnownStore(setting)) return setting;
        Log::Warning("store.flavour \"" + setting +
                     "\" is not google, amazon or apkpure; the build's store is used");
    }
    if (publishedStore) return publishedStore->storeName;
    Log::Error("remote configuration: no published-store asset; the store flavour is empty");
    return {};
}

void RemoteConfigManager::Awake() {
    // An object that fails the claim leaves here, so it cannot replace the hooks of the one that
    // holds the instance.
    if (!ClaimInstance()) return;
    _store = ChooseStore(_publishedStore);
    // The hooks look the instance up at each call instead of capturing this, so they hold no
    // pointer to a destroyed manager and answer with an empty string or false when there is none.
    GameSeams::storeName = [] {
        RemoteConfigManager* manager = Instance();
        return manager ? manager->store() : std::string();
    };
    // The home screen's rate button.
    GameSeams::isRateUsEnabled = [] {
        RemoteConfigManager* manager = Instance();
        return manager && manager->rateUsEnabled();
    };
    GameSeams::subscribeRateUsBehaviorFetched = [](std::function<void(int, bool)> listener) {
        return RateUsBehaviorFetched.Subscribe(std::move(listener));
    };
}

void RemoteConfigManager::OnDestroy() {
    // Only the current instance clears the hooks; destroying a duplicate must leave them working.
    // The test comes before the base class's OnDestroy, while Instance() can still name this
    // object.
    if (Instance() == this) {
        GameSeams::storeName = nullptr;
        GameSeams::isRateUsEnabled = nullptr;
        GameSeams::subscribeRateUsBehaviorFetched = nullptr;
    }
    Singleton<RemoteConfigManager>::OnDestroy();
}

void RemoteConfigManager::Start() {
    if (Instance() != this) return;
    StartRoutine(StartRoutineBody());
}

Routine RemoteConfigManager::StartRoutineBody() {
    bool isConnected = false;
    // Without a checker the game counts as offline.
    if (InternetCheckerUtil* checker = InternetCheckerUtil::Instance()) {
        ConnectivityCheckPtr check = checker->IsInternetConnectionAvailable();
        co_await WaitFor(check);
        isConnected = check->IsConnected();
    }
    if (isConnected) {
        // Start the platform and sign in; the local platform cannot fail, and a real one's
        // failures would be ignored here too.
        if (!GameServicesPlatform::IsInitialized())
            GameServicesPlatform::Initialize({"production"});
        if (!GameServicesPlatform::IsSignedIn()) GameServicesPlatform::SignInAnonymously();
    }
    const std::string environmentId =
        Settings::Instance().GetString(ServiceSettings::_constRemoteConfigEnvironment);
    // Called offline too: the fetch then answers from the cache or with defaults, so the settings
    // are applied on every path through this routine.
    RemoteConfigFetchPtr fetch = RemoteConfigService::Fetch(isConnected, environmentId);
    co_await WaitFor(fetch);
    // The answer is applied on a later frame than the boot scene's start, after the start-up
    // canvas has been shown.
    co_await NextFrame();
    ApplyRemoteConfigSettings(*fetch);
}

void RemoteConfigManager::ApplyRemoteConfigSettings(const RemoteConfigFetch& configResponse) {
    // With the store "google" this reads "google_secondaryevent". A missing or wrongly typed key
    // yields the default given here, so -1 stands for no behaviour received.
    _secondaryEventName = configResponse.GetString(_store + "_secondaryevent", "");
    _thirdEventName = configResponse.GetString(_store + "_thirdevent", "");
    _rateUsEnabled_Bool = configResponse.GetBool(_store + "_rateusenabled", false);
    _rateusBehavior_Integer = configResponse.GetInt(_store + "_rateusbehavior", -1);
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->SetRateUsBehavior(_rateusBehavior_Integer);
    // Set before the event is raised, so a listener that asks IsApplied() or reads the getters
    // finds the new state.
    _isApplied = true;
    _appliedOrigin = configResponse.origin();
    RateUsBehaviorFetched.Raise(_rateusBehavior_Integer, _rateUsEnabled_Bool);
    // Defaults are left out because their empty names would overwrite the stored ones, and the
    // next real answer would then report an old experiment again.
    if (configResponse.origin() == ConfigOrigin::Cached ||
        configResponse.origin() == ConfigOrigin::Remote)
        ApplyChanges();
    if (AsyncLoader* loader = AsyncLoader::Instance()) loader->EnableDisableGameLoaderCanvas(true);
}

void RemoteConfigManager::ApplyChanges() {
    CheckLogEvent("SecondaryLogEvent", _secondaryEventName, "_properties",
                  {{"RateUsBehavior", _rateusBehavior_Integer}});
    CheckLogEvent("ThirdLogEvent", _thirdEventName, "_properties",
                  {{"RateUsEnabled", _rateUsEnabled_Bool}});
}

// The key names the Preferences entry holding the last name seen. If it holds "expA", another
// "expA" returns at once, while "expB" replaces it and is tracked as "expB_properties".
void RemoteConfigManager::CheckLogEvent(const std::string& key, const std::string& eventName,
                                        const std::string& eventNameSuffix,
                                        const AnalyticsProperties& properties) {
    Preferences& preferences = Preferences::Instance();
    if (preferences.HasKey(key) && preferences.GetString(key) == eventName) return;
    // Stored and saved before tracking, so a run that stops in between loses the report rather
    // than sending it twice.
    preferences.SetString(key, eventName);
    preferences.Save();
    // An experiment without a name is stored (so it is not looked at again) but not reported.
    if (eventName.empty()) return;
    if (AnalyticsTracker* tracker = AnalyticsTracker::Instance())
        tracker->TrackEvent(properties, eventName + eventNameSuffix);
}

HL_REGISTER_COMPONENT(RemoteConfigManager);

}  // namespace hl
