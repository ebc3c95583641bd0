/*
 * Turns the name of the current level into the address of its hint picture, loads that picture in
 * the background and hands it to the presenter on request. The spawner starts this through a
 * global seam, which the newest model owns. The name is split into prefix and suffix, the two give
 * a theme, and the theme gives the address; prefix, suffix and theme are members, so these steps
 * must run in that order. The hint button can be pressed only after a load has succeeded.
 */
#include "game/assist/HintSystemModel.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FindObjects.h"
#include "game/assist/HintSystemPresenter.h"
#include "game/core/GameSeams.h"
#include "game/level/LevelSystemModel.h"

namespace hl {

HL_REGISTER_COMPONENT(HintSystemModel);

namespace {

// The model the spawner's seam calls (the newest game scene's).
const HintSystemModel* seamOwner = nullptr;

struct ThemeWord {
    const char* prefix;
    const char* word;
};
// Prefixes are compared whole and in upper case, so new entries must be written in capitals.
constexpr ThemeWord _constThemeWords[] = {
    {"S", "Spring_"}, {"A", "Autumn_"}, {"C", "Castle_"}, {"W", "Winter_"}, {"IL", "Couple_"}};

// Gives at least one piece, even for an empty text, so pieces[0] exists for the caller.
// Neighbouring separators give empty pieces: "S__Lake" becomes "S", "" and "Lake".
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> pieces{""};
    for (char c : text) {
        if (c == at) pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}

std::string Upper(std::string s) {
    // The character goes through unsigned char because toupper is undefined for negative values,
    // which a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void HintSystemModel::Reflect(TypeBuilder<HintSystemModel>& t) {
    t.Field("_levelSystemModel", &HintSystemModel::_levelSystemModel)
        .Field("_hintSystemPresenter", &HintSystemModel::_hintSystemPresenter);
}

void HintSystemModel::Awake() {
    // The level progression sits in another content file of the game scene.
    if (!_levelSystemModel) _levelSystemModel.Reset(FindObjectOfType<LevelSystemModel>());
    // The callback captures this object, so OnDestroy has to take it back before the object is
    // gone.
    GameSeams::fetchHintImage = [this] { FetchHintImage(); };
    seamOwner = this;
}

void HintSystemModel::OnDestroy() {
    if (_hintHandle.value.IsValid()) _hintHandle.value.Release();
    _hintFetched.value.reset();
    // When a newer model has taken over the seam, clearing it here would cut off that model's
    // hints.
    if (seamOwner != this) return;
    GameSeams::fetchHintImage = nullptr;
    seamOwner = nullptr;
}

// With three pieces or more the third is the suffix as written: "S_3_Lake" gives "S" and "Lake".
// With two the second is recased: "S_LAKE" gives "Lake" as well. A single piece leaves the suffix
// empty.
void HintSystemModel::SplitLevelName(const std::string& levelName) {
    std::vector<std::string> pieces = Split(levelName, '_');
    _prefix = pieces[0];
    _suffix.clear();
    if (pieces.size() >= 3) {
        _suffix = pieces[2];
    } else if (pieces.size() == 2 && !pieces[1].empty()) {
        _suffix = Lower(pieces[1]);
        _suffix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(_suffix[0])));
    }
}

void HintSystemModel::DecideWhichLevelTheme() {
    // Reset first, so an unknown prefix does not keep the theme of the level before. For "s_LAKE"
    // the result is "Spring_Lake".
    _levelTheme.reset();
    // A name without "_" or with nothing to end the picture name names no picture.
    if (_suffix.empty()) return;
    std::string prefix = Upper(_prefix);
    for (const ThemeWord& t : _constThemeWords)
        if (prefix == t.prefix) _levelTheme = std::string(t.word) + _suffix;
}

// Runs the same two steps on a temporary model, so a name can be checked without touching the
// state of a live one.
std::optional<std::string> HintSystemModel::LevelThemeOf(const std::string& levelName) {
    HintSystemModel model;
    model.SplitLevelName(levelName);
    model.DecideWhichLevelTheme();
    return model._levelTheme;
}

std::string HintSystemModel::HintAddressOf(const std::optional<std::string>& levelTheme) {
    return levelTheme ? std::string(_constHintAddressPrefix) + *levelTheme + ".png" : "";
}

// Swaps the hint prefix for the content folder and keeps the rest. An address without that prefix,
// the empty one included, gives an empty result.
std::string HintSystemModel::ContentAddressOf(const std::string& hintAddress) {
    std::string prefix = _constHintAddressPrefix;
    if (hintAddress.rfind(prefix, 0) != 0) return "";
    return _constHintContentFolder + hintAddress.substr(prefix.size());
}

void HintSystemModel::FetchHintImage() {
    LevelSystemModel* levels = _levelSystemModel.Get();
    // Without a level progression the name is empty, which leads to no theme and an empty address
    // for the load.
    SplitLevelName(levels ? levels->LevelName() : "");
    DecideWhichLevelTheme();
    StartRoutine(FetchHintAsync());
}

Routine HintSystemModel::FetchHintAsync() {
    // The button is blocked until the new picture has arrived, and stays blocked if the load
    // fails.
    if (HintSystemPresenter* presenter = _hintSystemPresenter.Get()) presenter->SetHintButtonPressable(false);
    // A level spawned again (a retry in the same scene) lets go of the earlier picture.
    if (_hintHandle.value.IsValid()) _hintHandle.value.Release();
    _hintFetched.value.reset();
    _hintHandle.value = TextureLoader::LoadAsync(ContentAddressOf(HintAddressOf(_levelTheme)));
    // A copy of the handle, so that after each wait it can be compared with the member, which a
    // newer fetch replaces.
    TextureHandle handle = _hintHandle.value;
    // Once per frame; a newer load (the level spawned again) ends this one.
    while (!handle.isDone()) {
        co_await NextFrame{};
        if (_hintHandle.value.operation() != handle.operation()) co_return;
    }
    if (handle.status() == AsyncStatus::Succeeded) {
        _hintFetched.value = handle.result();
        if (HintSystemPresenter* presenter = _hintSystemPresenter.Get()) presenter->SetHintButtonPressable(true);
    } else if (handle.status() == AsyncStatus::Failed) {
        _hintFetched.value.reset();
    }
}

// Passes on whatever the last fetch left, which is empty while a load is running or after it
// failed.
void HintSystemModel::UpdateHintTexture() {
    if (HintSystemPresenter* presenter = _hintSystemPresenter.Get()) presenter->UpdateHintTexture(_hintFetched.value);
}

}  // namespace hl
