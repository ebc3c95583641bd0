/*
 * Turns touches into button and field calls once per frame, then hands queued typing to the
 * focused field. A touch's button is chosen when it begins and remembered by finger id until it
 * ends, so later phases are judged against that button. Typing arrives from an SDL event watch or
 * from the Queue functions and waits in one list, which keeps text and keys in order. The
 * pointers, the focus and that list live in one shared state.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <variant>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace hl {
namespace {
struct Pointer {
    // Empty when the touch began away from an interactable button; the finger is tracked all the
    // same.
    Ref<Button> button;
};

struct State {
    std::map<std::int64_t, Pointer> pointers;
    Ref<InputField> focused;
    std::vector<std::variant<std::string, UiKey>> typed;
    bool isWatchingSdl = false;
};
State& S() {
    static State s;
    return s;
}

// SDL delivers typed text and keys through its event queue; watching it means the app's own
// event loop needs to know nothing about text fields.
int WatchSdlEvents(void*, SDL_Event* e) {
    // The watch stays installed once added, so events that arrive without a focused field are
    // dropped here.
    if (!S().focused) return 0;
    if (e->type == SDL_TEXTINPUT) EventSystem::QueueText(e->text.text);
    if (e->type == SDL_KEYDOWN) {
        SDL_Keycode k = e->key.keysym.sym;
        if (k == SDLK_BACKSPACE) EventSystem::QueueKey(UiKey::Backspace);
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) EventSystem::QueueKey(UiKey::Submit);
    }
    return 0;
}

// The nearest component of type T at or above the topmost hit, stopping at the canvas.
template <typename T>
T* HandlerUnder(Vec2 position) {
    // Just the front hit is followed upward, so a graphic lying over a button hides it unless it
    // is the button's own descendant.
    auto hits = UiRaycaster::RaycastAll(position);
    if (hits.empty()) return nullptr;
    for (Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

struct HookRegistration {
    HookRegistration() {
        FrameHooks::Add(
            FrameStage::FrameStart, [] { EventSystem::ProcessFrame(); }, 10);
    }
};
// Constructing this object during static initialisation puts ProcessFrame into the frame loop.
HookRegistration g_hooks;
}  // namespace

bool EventSystem::IsPointerOverUi(Vec2 screen) {
    return !UiRaycaster::RaycastAll(screen).empty();
}

void EventSystem::QueueText(const std::string& utf8) {
    S().typed.push_back(utf8);
}
void EventSystem::QueueKey(UiKey key) {
    S().typed.push_back(key);
}

InputField* EventSystem::focusedField() {
    return S().focused.Get();
}

void EventSystem::SetFocusedField(InputField* field) {
    State& s = S();
    InputField* previous = s.focused.Get();
    if (previous == field) return;
    // The new focus is stored before the old field is told, so focusedField() already gives the
    // new one during DeactivateInputField.
    s.focused.Reset(field);
    if (previous) previous->DeactivateInputField();
    // Without SDL video, as in headless runs, focus still changes but SDL text input is left
    // alone.
    bool hasVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (field && hasVideo) {
        // Adding the watch a second time would queue each character twice.
        if (!s.isWatchingSdl) {
            SDL_AddEventWatch(WatchSdlEvents, nullptr);
            s.isWatchingSdl = true;
        }
        SDL_StartTextInput();
    } else if (!field && hasVideo) {
        SDL_StopTextInput();
    }
    s.typed.clear();  // text typed before the focus changed belongs to no field
}

void EventSystem::ProcessFrame() {
    State& s = S();
    // Touches that vanished without ending (input was reset) release their buttons.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        bool isPresent = false;
        for (int i = 0; i < Input::touchCount(); ++i)
            isPresent |= Input::GetTouch(i).fingerId == it->first;
        if (!isPresent) {
            if (Button* b = it->second.button.Get()) b->OnPointerUp(false);
            it = s.pointers.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began: {
                Button* button = HandlerUnder<Button>(touch.position);
                InputField* field = HandlerUnder<InputField>(touch.position);
                // A touch elsewhere ends the current edit even if what it hit is not interactable;
                // touching the focused field itself keeps the edit going.
                if (InputField* f = s.focused.Get(); f && f != field) f->DeactivateInputField();
                if (field && field->IsInteractable()) field->ActivateInputField();
                Pointer& p = s.pointers[touch.fingerId];
                p.button.Reset(button && button->IsInteractable() ? button : nullptr);
                if (Button* b = p.button.Get()) b->OnPointerDown();
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                auto it = s.pointers.find(touch.fingerId);
                // A finger without an entry did not begin under this state, for instance when
                // Reset ran during the touch.
                if (it == s.pointers.end()) break;
                if (Button* b = it->second.button.Get())
                    b->OnPointerOver(HandlerUnder<Button>(touch.position) == b);
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = s.pointers.find(touch.fingerId);
                if (it == s.pointers.end()) break;
                // The reference is copied and the entry erased before the button is called, so its
                // handler can change the pointer map without leaving a stale iterator in use here.
                Ref<Button> pressed = it->second.button;
                s.pointers.erase(it);
                if (Button* b = pressed.Get()) {
                    // A cancelled touch releases the button as not over it, wherever the finger
                    // was.
                    bool isOver = touch.phase == TouchPhase::Ended &&
                                  HandlerUnder<Button>(touch.position) == b;
                    b->OnPointerUp(isOver);
                }
                break;
            }
        }
    }
    // The list is taken out first: handlers may queue more input or change the focus, which clears
    // s.typed, and neither disturbs this loop. Newly queued items wait for the next frame.
    auto typed = std::move(s.typed);
    s.typed.clear();
    for (auto& item : typed) {
        // Read again for each item because Submit or another handler may end the edit; what
        // remains is then dropped.
        InputField* f = s.focused.Get();
        if (!f) break;
        if (auto* text = std::get_if<std::string>(&item))
            f->AppendText(*text);
        else if (std::get<UiKey>(item) == UiKey::Backspace)
            f->Backspace();
        else
            f->Submit();
    }
}

// Forgets the state without calling OnPointerUp or DeactivateInputField on anything.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.focused.Reset();
    s.typed.clear();
}

}  // namespace hl
