#include "game/assist/MessageOnScreenManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/GameSeams.h"

namespace hl {

void MessageOnScreenManager::Reflect(TypeBuilder<MessageOnScreenManager>& t) {
    t.Field("_messageOnScreenCanvas", &MessageOnScreenManager::_messageOnScreenCanvas)
        .Field("_messageBackgroundRect", &MessageOnScreenManager::_messageBackgroundRect)
        .Field("_textBackgroundImage", &MessageOnScreenManager::_textBackgroundImage)
        .Field("_textMessage", &MessageOnScreenManager::_textMessage);
}

void MessageOnScreenManager::Awake() {
    if (!ClaimInstance()) return;
    _subscriptions.Add(SceneManager::activeSceneChanged(), [this](Scene&, Scene&) {
        // A notice never carries over into the next scene.
        if (IsShowing()) DeactivateTextOnScreenCanvas();
    });
    // Notices raised by parts that do not know this manager (the rating flow).
    GameSeams::changeTextMessage = [](const std::string& message) {
        if (MessageOnScreenManager* manager = Instance()) manager->ChangeTextMessage(message);
    };
}

void MessageOnScreenManager::OnDestroy() {
    _subscriptions.Clear();
    if (Instance() == this) GameSeams::changeTextMessage = nullptr;
    Singleton<MessageOnScreenManager>::OnDestroy();
}

bool MessageOnScreenManager::IsShowing() const {
    GameObject* canvas = _messageOnScreenCanvas.Get();
    return canvas && canvas->activeSelf();
}

void MessageOnScreenManager::ChangeTextMessage(const std::string& message) {
    if (Text* text = _textMessage.Get()) text->SetText(message);
    ActivateTextOnScreenCanvas();
}

void MessageOnScreenManager::ActivateTextOnScreenCanvas() {
    GameObject* canvas = _messageOnScreenCanvas.Get();
    // A notice already showing keeps its motion; only its text changed.
    if (!canvas || canvas->activeSelf()) return;
    if (RectTransform* strip = _messageBackgroundRect.Get())
        DOAnchorPosY(strip, _startingYPosition, 0.01f)->SetUpdate(true);
    canvas->SetActive(true);
    StartAnimatingTextBackground();
}

void MessageOnScreenManager::FadeTextMessageInOrOut(float alpha, float duration) {
    if (Text* text = _textMessage.Get()) DOFade(text, alpha, duration)->SetUpdate(true);
    if (Image* image = _textBackgroundImage.Get()) DOFade(image, alpha, duration)->SetUpdate(true);
}

void MessageOnScreenManager::StartAnimatingTextBackground() {
    FadeTextMessageInOrOut(1, _constFadeDuration);
    RectTransform* strip = _messageBackgroundRect.Get();
    if (!strip) return;
    Ref<MessageOnScreenManager> self(this);
    SequencePtr sequence = Sequence::Create();
    sequence->Append(
        DOAnchorPosY(strip, _endingYPosition, _constDriftDuration)->SetEase(Ease::Linear));
    sequence->SetUpdate(true);
    sequence->OnComplete([self] {
        MessageOnScreenManager* manager = self.Get();
        if (!manager) return;
        if (Text* text = manager->_textMessage.Get())
            DOFade(text, 0, _constFadeDuration)->SetUpdate(true);
        Image* image = manager->_textBackgroundImage.Get();
        if (!image) {
            manager->DeactivateTextOnScreenCanvas();
            return;
        }
        DOFade(image, 0, _constFadeDuration)->SetUpdate(true)->OnComplete([self] {
            if (MessageOnScreenManager* m = self.Get()) m->DeactivateTextOnScreenCanvas();
        });
    });
    _sequence = sequence;
}

void MessageOnScreenManager::DeactivateTextOnScreenCanvas() {
    if (!IsShowing()) return;
    StopAnimatingTextBackground();
    _messageOnScreenCanvas->SetActive(false);
}

void MessageOnScreenManager::StopAnimatingTextBackground() {
    // At once rather than by a zero-length tween: a notice shown again in the same frame must
    // not lose its new motion to the old one's clean-up. The fades go too, so the fade-out of
    // a notice hidden early cannot hide the next one.
    if (SequencePtr sequence = _sequence.value) sequence->Kill();
    _sequence = SequencePtr();
    if (RectTransform* strip = _messageBackgroundRect.Get()) {
        Tweens::Kill(strip);
        strip->SetAnchoredPosition({strip->anchoredPosition().x, _startingYPosition});
    }
    if (Text* text = _textMessage.Get()) Tweens::Kill(text);
    if (Image* image = _textBackgroundImage.Get()) Tweens::Kill(image);
}

HL_REGISTER_COMPONENT(MessageOnScreenManager);

}  // namespace hl
