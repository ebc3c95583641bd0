/*
 * Builds a hidden message band and shows it once when the preference store reports a failed save.
 * Create makes the object tree, Awake finds the band and its text again by child position, and
 * Update polls the store, shows the message and later hides it. Awake therefore depends on the
 * nesting that Create sets up: band first under the root, label first under the band.
 */
#include "game/ui/SaveProblemNotice.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hl {

HL_REGISTER_COMPONENT(SaveProblemNotice);

SaveProblemNotice* SaveProblemNotice::Create() {
    GameObject* root = GameObject::Create("SaveProblemNotice");
    root->AddComponent<Canvas>()->SetSortingOrder(1000);
    // A dark band across the middle of the screen, over the play but clear of the buttons.
    GameObject* band = GameObject::Create("Message");
    band->transform()->SetParent(root->transform(), false);
    auto* rect = band->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0.62f});
    rect->SetAnchorMax({1, 0.62f});
    rect->SetSizeDelta({-60, 200});
    band->AddComponent<Image>()->SetColor(Color(0.1f, 0.05f, 0.05f, 0.8f));
    GameObject* label = GameObject::Create("Text");
    label->transform()->SetParent(band->transform(), false);
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({-40, 0});
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(44);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color(1, 0.92f, 0.6f, 1));
    band->SetActive(false);
    // The component goes on last, because its Awake looks up the band and the label as children.
    return root->AddComponent<SaveProblemNotice>();
}

void SaveProblemNotice::Awake() {
    if (!ClaimInstance()) return;
    Transform* band = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    _band.Reset(band ? band->gameObject() : nullptr);
    // If the label is missing, _text stays empty and Update returns at once, so nothing is ever
    // shown.
    if (band && band->childCount() > 0) _text.Reset(band->GetChild(0)->gameObject()->GetComponent<Text>());
}

std::string SaveProblemNotice::MessageFor(const std::string& folder) {
    return "Your progress cannot be saved:\n" + folder + " cannot be written.";
}

std::string SaveProblemNotice::Message() const {
    Text* text = _text.Get();
    return text ? text->text() : "";
}

bool SaveProblemNotice::IsShown() const {
    GameObject* band = _band.Get();
    return band && band->activeSelf();
}

void SaveProblemNotice::Update() {
    Text* text = _text.Get();
    if (!text) return;
    // _isTold is not cleared again, so a failure that persists does not reopen the band after it
    // was hidden.
    if (!_isTold && Preferences::Instance().HasSaveFailed()) {
        _isTold = true;
        const std::string folder = Preferences::Instance().Path().parent_path().string();
        text->SetText(MessageFor(folder));
        _band->SetActive(true);
        // Unscaled time lets the countdown run on while the game is paused: shown at 20 s, the
        // band goes at the first update from 28 s on.
        _hideAt = Time::unscaledTime() + _constShownSeconds;
        Log::Warning("told the player that progress cannot be saved in " + folder);
    } else if (IsShown() && Time::unscaledTime() >= _hideAt) {
        _band->SetActive(false);
    }
}

}  // namespace hl
