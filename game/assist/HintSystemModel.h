#pragma once
// The level's hint picture: its name comes from the level's name ("S_Level7" -> Spring_Level7),
// it is loaded in the background as soon as the level has been spawned, and handed to the
// presenter's panel. The hint button stays unpressable until the picture has arrived, and for
// the whole level when there is none.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/TextureLoader.h"

namespace hl {

class HintSystemPresenter;
class LevelSystemModel;

class HintSystemModel : public Behaviour {
public:
    static void Reflect(TypeBuilder<HintSystemModel>& t);

    // Catalogue address of the pictures, and the content folder that holds them.
    static constexpr const char* _constHintAddressPrefix = "Assets/UI/Hints/";
    static constexpr const char* _constHintContentFolder = "hints/";

    // The picture name for a level name (Spring_Level7), or none: no "_", an empty piece where
    // the name is taken from, or an unknown prefix.
    static std::optional<std::string> LevelThemeOf(const std::string& levelName);
    // "Assets/UI/Hints/" + picture name + ".png" ("" for none).
    static std::string HintAddressOf(const std::optional<std::string>& levelTheme);
    // Where an address of the catalogue lives in the content folder ("hints/Spring_Level7.png").
    static std::string ContentAddressOf(const std::string& hintAddress);

    // Names the picture from LevelSystemModel.LevelName and starts loading it.
    void FetchHintImage();
    // Hands the loaded picture (or none) to the panel and opens it.
    void UpdateHintTexture();

    const std::optional<std::string>& levelTheme() const { return _levelTheme; }
    const std::shared_ptr<Texture>& hintFetched() const { return _hintFetched.value; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SplitLevelName(const std::string& levelName);
    void DecideWhichLevelTheme();
    Routine FetchHintAsync();

    Ref<LevelSystemModel> _levelSystemModel;
    Ref<HintSystemPresenter> _hintSystemPresenter;
    std::string _prefix;
    std::string _suffix;
    std::optional<std::string> _levelTheme;
    Transient<std::shared_ptr<Texture>> _hintFetched;
    Transient<TextureHandle> _hintHandle;
};

}  // namespace hl
