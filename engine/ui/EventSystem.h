#pragma once
// Routes touches to the UI. Every frame (FrameStart stage, after input) each touch is cast into
// the UI: a touch that begins on a button presses it, lifting the finger over the same button
// clicks it; a touch that begins on an input field focuses it, one that begins anywhere else
// ends the edit. A press reaches the nearest Button or InputField at or above the topmost hit.
//
// Typed text arrives through SDL text input (SDL_StartTextInput while a field is focused) or
// from QueueText/QueueKey (headless runs and tests) and goes to the focused field.
#include <string>
#include <vector>

#include "engine/ui/UiRaycaster.h"

namespace hl {

class InputField;

enum class UiKey { Backspace, Submit };

class EventSystem {
public:
    static std::vector<UiRaycastResult> RaycastAll(Vec2 screen) {
        return UiRaycaster::RaycastAll(screen);
    }
    // Whether any raycast-target UI element lies under the point.
    static bool IsPointerOverUi(Vec2 screen);

    static void QueueText(const std::string& utf8);
    static void QueueKey(UiKey key);

    static InputField* focusedField();
    static void SetFocusedField(InputField* field);

    // The FrameStart work: touches to buttons and fields, then queued text to the focused field.
    static void ProcessFrame();
    static void Reset();
};

}  // namespace hl
