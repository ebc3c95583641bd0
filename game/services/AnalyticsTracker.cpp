/*
 * Routes events from the core's hook through the tracker to the sender, dropping them with a
 * warning when there is no sender.
 */
#include "game/services/AnalyticsTracker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameSeams.h"
#include "game/services/OurAnalytics.h"

namespace hl {

void AnalyticsTracker::Awake() {
    if (!ClaimInstance()) return;
    // Looks the instance up on each call instead of capturing this, so an event without a tracker
    // is quietly ignored.
    GameSeams::trackAnalyticsEvent = [](const AnalyticsProperties& properties,
                                        const std::string& eventName) {
        if (AnalyticsTracker* tracker = Instance()) tracker->TrackEvent(properties, eventName);
    };
}

void AnalyticsTracker::OnDestroy() {
    // A duplicate that lost the claim must not clear the hook the real instance set.
    if (Instance() == this) GameSeams::trackAnalyticsEvent = nullptr;
    Singleton<AnalyticsTracker>::OnDestroy();
}

void AnalyticsTracker::TrackEvent(const AnalyticsProperties& properties,
                                  const std::string& eventName) {
    OurAnalytics* sender = OurAnalytics::Instance();
    if (!sender) {
        Log::Warning("analytics: no sender; event \"" + eventName + "\" dropped");
        return;
    }
    sender->LogAnalytics(eventName, properties);
}

HL_REGISTER_COMPONENT(AnalyticsTracker);

}  // namespace hl
