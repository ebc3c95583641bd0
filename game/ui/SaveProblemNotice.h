#pragma once
// Tells the player, once per run and on the screen, that progress cannot be saved and where:
// a read-only or full data folder would otherwise lose every win without a word (the log is
// not something a player reads). Lives from the boot scene on, above every other canvas.
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace hl {

class Text;

class SaveProblemNotice : public Singleton<SaveProblemNotice> {
public:
    static void Reflect(TypeBuilder<SaveProblemNotice>&) {}
    // Builds the notice object (a canvas with one text) in the open scene.
    static SaveProblemNotice* Create();

    void Awake() override;
    void Update() override;

    bool IsShown() const;
    std::string Message() const;
    static std::string MessageFor(const std::string& folder);

    static constexpr double _constShownSeconds = 8.0;

private:
    Ref<GameObject> _band;
    Ref<Text> _text;
    bool _isTold = false;
    double _hideAt = 0;
};

}  // namespace hl
