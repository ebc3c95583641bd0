#pragma once
// A small UI for tests on a 540 x 960 screen (canvas scale 0.5 from the 1080 x 1920
// reference): helpers to make canvases, panels, buttons and texts, and to tap the screen.
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hl::uitest {

inline constexpr int _screenWidth = 540;
inline constexpr int _screenHeight = 960;

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* o = GameObject::Create(name);
    Canvas* c = o->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

// A centred-anchor panel at `position` (reference units from the parent's centre) of `size`.
inline RectTransform* MakePanel(const std::string& name, Transform* parent, Vec2 position,
                                Vec2 size, Color color = Color::White()) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent, false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    o->AddComponent<Image>()->SetColor(color);
    return rt;
}

inline Button* MakeButton(const std::string& name, Transform* parent, Vec2 position, Vec2 size,
                          Color color = Color::White()) {
    RectTransform* rt = MakePanel(name, parent, position, size, color);
    return rt->gameObject()->AddComponent<Button>();
}

inline Text* MakeText(const std::string& name, Transform* parent, const std::string& text,
                      int size) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent, false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    Text* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
}

// A whole tap: down in one frame, up in the next.
inline void Tap(Vec2 screen, std::int64_t finger = 1) {
    Input::QueueDown(finger, screen);
    RunEngineFrame(1.0 / 60);
    Input::QueueUp(finger, screen);
    RunEngineFrame(1.0 / 60);
}

}  // namespace hl::uitest
