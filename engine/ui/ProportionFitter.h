#pragma once
// Keeps a RectTransform at an aspect ratio (width / height): one side follows the other, or the
// rect is the largest that fits inside its parent (FitInParent) or the smallest that covers it
// (EnvelopeParent), centred. Applied before every UI layout use (drawing, raycasts).
#include <array>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

enum class AspectMode {
    None,
    WidthControlsHeight,
    HeightControlsWidth,
    FitInParent,
    EnvelopeParent
};

template <>
struct EnumNames<AspectMode> {
    static constexpr std::array names{"None", "WidthControlsHeight", "HeightControlsWidth",
                                      "FitInParent", "EnvelopeParent"};
};

class ProportionFitter : public Component {
public:
    static void Reflect(TypeBuilder<ProportionFitter>& t);

    AspectMode aspectMode() const { return _aspectMode; }
    void SetAspectMode(AspectMode m) { _aspectMode = m; }
    float aspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float r) { _aspectRatio = r > 0 ? r : 1; }

    void Apply();

private:
    AspectMode _aspectMode = AspectMode::None;
    float _aspectRatio = 1;
};

}  // namespace hl
