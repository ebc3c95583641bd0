#pragma once
// Fetches the game's remote settings once per run, applies them (the home screen's rate
// button, the analytics experiment names), reports each new experiment name once, and
// dismisses the start-up canvas when the answer has been applied. Also holds the store flavour
// of the build: the published-store asset of the boot scene, or the setting store.flavour when
// that names one of "google", "amazon", "apkpure".
//
// Remote keys are the store flavour followed by "_secondaryevent", "_thirdevent",
// "_rateusenabled" and "_rateusbehavior".
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticEvent.h"
#include "game/core/AnalyticsProperties.h"
#include "game/core/PublishedStore.h"
#include "game/services/ConfigOrigin.h"

namespace hl {

class RemoteConfigFetch;

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    static void Reflect(TypeBuilder<RemoteConfigManager>& t);

    // (behaviour, rate-us switch), each time settings are applied.
    static inline StaticEvent<int, bool> RateUsBehaviorFetched;

    const std::string& store() const { return _store; }
    const std::string& thirdEventName() const { return _thirdEventName; }
    const std::string& secondaryEventName() const { return _secondaryEventName; }
    bool rateUsEnabled() const { return _rateUsEnabled_Bool; }
    int rateUsBehavior() const { return _rateusBehavior_Integer; }
    // Set once the first answer has been applied.
    bool IsApplied() const { return _isApplied; }
    ConfigOrigin appliedOrigin() const { return _appliedOrigin; }

    // The store flavour for a published-store asset and the store.flavour setting.
    static std::string ChooseStore(const PublishedStorePtr& publishedStore);

    void ApplyRemoteConfigSettings(const RemoteConfigFetch& configResponse);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartRoutineBody();
    void ApplyChanges();
    void CheckLogEvent(const std::string& key, const std::string& eventName,
                       const std::string& eventNameSuffix, const AnalyticsProperties& properties);

    PublishedStorePtr _publishedStore;
    std::string _store;
    std::string _secondaryEventName;
    std::string _thirdEventName;
    bool _rateUsEnabled_Bool = false;
    int _rateusBehavior_Integer = -1;
    bool _isApplied = false;
    ConfigOrigin _appliedOrigin = ConfigOrigin::Default;
};

}  // namespace hl
