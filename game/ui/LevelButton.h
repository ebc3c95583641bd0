#pragma once
// One numbered button of the level list: the text that shows its number and the level it
// stands for (1-based).
#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace hl {

class LevelButton : public Behaviour {
public:
    static void Reflect(TypeBuilder<LevelButton>& t);

    Text* NumberText() const { return _numberText.Get(); }
    int LevelIndex() const { return _levelIndex; }
    void SetLevelIndex(int levelIndex) { _levelIndex = levelIndex; }

private:
    Ref<Text> _numberText;
    int _levelIndex = 0;
};

}  // namespace hl
