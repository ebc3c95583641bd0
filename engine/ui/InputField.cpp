/*
 * Keeps the text of an entry field and its focus. SetText, AppendText and Backspace store the new
 * string, refresh the shown text and placeholder, and then fire the change event, so handlers see
 * the final state. Focus is shared with EventSystem, which holds the field being edited; typed
 * text and Backspace are ignored while this field is not focused.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace hl {
namespace {
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The longest prefix of `utf8` with at most `limit` characters.
std::string Cut(const std::string& utf8, int limit) {
    // Zero or less means no limit.
    if (limit <= 0) return utf8;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        // This is the lead byte of the first character too many, so no character is split: "aéb"
        // with limit 2 stops at byte 3 and keeps "aé".
        if (count == limit) return utf8.substr(0, i);
        count++;
    }
    return utf8;
}
}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("interactable", &InputField::_isInteractable)
        .Field("textComponent", &InputField::_textComponent)
        .Field("placeholder", &InputField::_placeholder);
}
HL_REGISTER_COMPONENT(InputField);

int InputField::CharacterCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) n++;
    return n;
}

bool InputField::IsInteractable() const {
    return _isInteractable && isActiveAndEnabled() && CanvasGroup::IsInteractable(transform());
}

void InputField::SetText(const std::string& text) {
    std::string cut = Cut(text, _characterLimit);
    // Compared after the cut, so typing into a full field fires no event.
    if (cut == _text) return;
    _text = cut;
    Refresh();
    _onValueChanged.Invoke(_text);
}

void InputField::AppendText(const std::string& utf8) {
    if (!_isFocused.value) return;
    SetText(_text + utf8);
}

void InputField::Backspace() {
    if (!_isFocused.value || _text.empty()) return;
    // Walks back over continuation bytes to the lead byte: for "aé" (3 bytes) end goes from 2 to
    // 1, leaving "a".
    std::size_t end = _text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(_text[end]))) end--;
    std::string shorter = _text.substr(0, end);
    _text = shorter;
    Refresh();
    _onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (_isFocused.value || !IsInteractable()) return;
    _isFocused = true;
    EventSystem::SetFocusedField(this);
}

void InputField::DeactivateInputField() {
    if (!_isFocused.value) return;
    // Cleared before the event, so a handler that deactivates the field again returns at once.
    _isFocused = false;
    // Another field may be registered by now; its focus must stay.
    if (EventSystem::focusedField() == this) EventSystem::SetFocusedField(nullptr);
    _onEndEdit.Invoke(_text);
}

void InputField::Refresh() {
    if (Text* t = _textComponent.Get()) t->SetText(_text);
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::OnEnable() {
    Refresh();
}

// A disabled field must not stay registered for typing; a running edit ends here and fires
// onEndEdit.
void InputField::OnDisable() {
    DeactivateInputField();
}

}  // namespace hl
