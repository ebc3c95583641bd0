#pragma once
// Shows the level number and carries the restart button and the two level-stepping buttons.
#include <cstdint>
#include <functional>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"

namespace hl {

class Button;
class LevelSystemModel;
class Text;

class LevelSystemPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelSystemPresenter>& t);

    // "Level: {0}" on the long label, "Lvl. {0}" on the short one.
    void UpdateLevelTextOnUI(int level);

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<LevelSystemModel> _levelSystemModel;
    Ref<Button> _restartLevelButton;
    Ref<Button> _tempNextLevelButton;
    Ref<Button> _tempPreviousLevelButton;
    Ref<Text> _levelText;
    Ref<Text> _tempLevelText;
    Transient<std::function<void()>> _nextLevelAction;
    Transient<std::function<void()>> _previousLevelAction;
    Transient<std::uint64_t> _restartListener, _nextListener, _previousListener;
};

}  // namespace hl
