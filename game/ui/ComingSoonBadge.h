#pragma once
// A mode whose level list is still empty is not built yet: its menu button says "Coming soon",
// shows its emblem faded and starts no round. Filling the mode's list in
// content/themes/<mode>.json switches the mode on.
namespace hl {

class Button;

// Lays the badge over the button and makes it ignore presses (no-op when already shown).
void ShowComingSoon(Button* button);
bool IsShowingComingSoon(const Button* button);

}  // namespace hl
