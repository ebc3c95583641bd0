/*
 * Marks a menu button as not yet available by disabling it, fading its pictures and adding a
 * ribbon with a caption. The badge child itself is the record of that state: both public functions
 * look for it by name, so no separate flag is kept.
 */
#include "game/ui/ComingSoonBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hl {
namespace {

constexpr const char* kBadgeName = "Coming Soon";

// Looks at direct children only, so the badge must stay directly under the button and keep its
// name to be found.
GameObject* FindBadge(const Button* button) {
    for (Transform* child : button->transform()->children())
        if (child->gameObject()->name() == kBadgeName) return child->gameObject();
    return nullptr;
}

// The anchor is the parent's centre, so position is an offset from there: {0, 34} puts the ribbon
// a little off the middle.
RectTransform* Place(GameObject* object, Transform* parent, Vec2 position, Vec2 size) {
    object->transform()->SetParent(parent, false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

bool IsShowingComingSoon(const Button* button) { return button && FindBadge(button); }

void ShowComingSoon(Button* button) {
    if (!button || FindBadge(button)) return;
    button->SetInteractable(false);
    // Fade what the button shows, then lay a dark ribbon with the words across its middle.
    for (Transform* child : button->transform()->children())
        if (auto* image = child->gameObject()->GetComponent<Image>()) image->SetAlpha(0.35f);

    // The badge joins the button after the fade loop, so its ribbon is not among the faded
    // children and keeps its own alpha of 0.82.
    GameObject* badge = GameObject::Create(kBadgeName);
    Place(badge, button->transform(), {0, 34}, {440, 86});
    auto* ribbon = badge->AddComponent<Image>();
    ribbon->SetColor(Color(0.16f, 0.09f, 0.03f, 0.82f));
    ribbon->SetRaycastTarget(false);

    GameObject* words = GameObject::Create("Label");
    Place(words, badge->transform(), {0, 0}, {420, 80});
    auto* text = words->AddComponent<Text>();
    text->SetText("Coming soon");
    text->SetFontSize(44);
    text->SetFontStyle(FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color(1.0f, 0.85f, 0.3f));
    text->SetRaycastTarget(false);
}

}  // namespace hl
