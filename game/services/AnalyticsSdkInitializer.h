#pragma once
// Starts the mobile analytics SDK and switches its collection on; connects the mode menu's
// mobile analytics hook to it. When the SDK's dependencies cannot all be resolved, one error
// line names the status and collection stays off.
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class AnalyticsSdkInitializer : public Behaviour {
public:
    static void Reflect(TypeBuilder<AnalyticsSdkInitializer>&) {}
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace hl
