#pragma once
// The entry point for the game's own analytics events: hands them to OurAnalytics. Connects
// the analytics hook of the game core while it is the instance.
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Singleton.h"
#include "game/core/AnalyticsProperties.h"

namespace hl {

class AnalyticsTracker : public Singleton<AnalyticsTracker> {
public:
    static void Reflect(TypeBuilder<AnalyticsTracker>&) {}

    void TrackEvent(const AnalyticsProperties& properties, const std::string& eventName);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hl
