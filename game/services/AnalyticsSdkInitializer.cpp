/*
 * Awake points the mobile analytics hook at the SDK and OnDestroy clears it. Start checks the
 * SDK's dependencies and turns collection on only if they are available.
 */
#include "game/services/AnalyticsSdkInitializer.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/GameSeams.h"
#include "game/services/OutsideServices.h"

namespace hl {

void AnalyticsSdkInitializer::Awake() {
    // Captures nothing, so the hook doesn't depend on this object's lifetime.
    GameSeams::logMobileAnalyticsEvent = [](const std::string& name, const std::string& parameter,
                                            const std::string& value) {
        MobileAnalyticsSdk::LogEvent(name, parameter, value);
    };
}

void AnalyticsSdkInitializer::OnDestroy() {
    // Clears the hook without asking who set it, so a second initializer's end would disconnect
    // the first one's too.
    GameSeams::logMobileAnalyticsEvent = nullptr;
}

void AnalyticsSdkInitializer::Start() {
    // The continuation may run on a worker thread: it only touches the SDK and the log.
    MobileAnalyticsSdk::CheckAndFixDependenciesAsync([](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(true);
            return;
        }
        Log::Error(std::string("Could not resolve all analytics SDK dependencies: ") +
                   MobileAnalyticsSdk::StatusName(status));
    });
}

HL_REGISTER_COMPONENT(AnalyticsSdkInitializer);

}  // namespace hl
