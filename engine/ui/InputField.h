#pragma once
// A one-line text entry. Tapping it focuses it and starts SDL text input (the on-screen
// keyboard on phones); typed text is appended up to characterLimit characters (0: no limit),
// Backspace removes the last character, Return or a tap elsewhere ends the edit. The text is
// shown by textComponent; the placeholder graphic shows while the text is empty.
// onValueChanged fires on every change of the text, onEndEdit when editing ends.
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace hl {

class InputField : public Component {
public:
    static void Reflect(TypeBuilder<InputField>& t);

    const std::string& text() const { return _text; }
    // Cut to the character limit; fires onValueChanged when it changes.
    void SetText(const std::string& text);
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }
    bool interactable() const { return _isInteractable; }
    void SetInteractable(bool v) { _isInteractable = v; }
    bool IsInteractable() const;
    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* t) { _textComponent.Reset(t); }
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* g) { _placeholder.Reset(g); }

    UiEvent<const std::string&>& onValueChanged() { return _onValueChanged; }
    UiEvent<const std::string&>& onEndEdit() { return _onEndEdit; }

    bool isFocused() const { return _isFocused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Event system: typed text (UTF-8), Backspace, Return.
    void AppendText(const std::string& utf8);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    // Characters (code points) in a UTF-8 text.
    static int CharacterCount(const std::string& utf8);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _text;
    int _characterLimit = 0;
    bool _isInteractable = true;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    UiEvent<const std::string&> _onValueChanged, _onEndEdit;
    Transient<bool> _isFocused;
};

}  // namespace hl
