/*
 * Runs three dialogs: the star rating, the written review form and the store review prompt.
 * RateUsModel opens the first or the last; a press on a star, send or OK starts a coroutine that
 * awaits CheckConnection and goes on only when online. Low ratings lead to the form, higher ones
 * to a store page, and the chosen count stays in _rating until the text is handed to the model.
 * The model then unlocks the form when sending has ended.
 */
#include "game/rating/RateUsPresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSeams.h"
#include "game/rating/RateUsModel.h"
#include "game/services/InternetCheckerUtil.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/MenuAnimationManager.h"

namespace hl {

void RateUsPresenter::Reflect(TypeBuilder<RateUsPresenter>& t) {
    t.Field("_rateUsModel", &RateUsPresenter::_rateUsModel)
        .Field("_rateUsCanvas", &RateUsPresenter::_rateUsCanvas)
        .Field("_rateUsBackgroundRect", &RateUsPresenter::_rateUsBackgroundRect)
        .Field("_closeRateUsButton", &RateUsPresenter::_closeRateUsButton)
        .Field("_arrayOfRatingButtons", &RateUsPresenter::_arrayOfRatingButtons)
        .Field("_howToImproveCanvas", &RateUsPresenter::_howToImproveCanvas)
        .Field("_howToImproveBackgroundRect", &RateUsPresenter::_howToImproveBackgroundRect)
        .Field("_sendTextObject", &RateUsPresenter::_sendTextObject)
        .Field("_loadingImageRect", &RateUsPresenter::_loadingImageRect)
        .Field("_sendButton", &RateUsPresenter::_sendButton)
        .Field("_closeHowToImproveButton", &RateUsPresenter::_closeHowToImproveButton)
        .Field("_howToImproveCanvasGroup", &RateUsPresenter::_howToImproveCanvasGroup)
        .Field("_feedbackInputField", &RateUsPresenter::_feedbackInputField)
        .Field("_feedbackCanvas", &RateUsPresenter::_feedbackCanvas)
        .Field("_feedbackBackgroundRect", &RateUsPresenter::_feedbackBackgroundRect)
        .Field("_closeFeedbackCanvas", &RateUsPresenter::_closeFeedbackCanvas)
        .Field("_okButton", &RateUsPresenter::_okButton)
        .Field("_cancelButton", &RateUsPresenter::_cancelButton);
}

// Replaces the listeners the button had, so wiring it twice cannot make one press act twice. A
// missing button is skipped.
void RateUsPresenter::Wire(Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}

void RateUsPresenter::Awake() {
    for (Button* close : {_closeRateUsButton.Get(), _closeHowToImproveButton.Get(),
                          _closeFeedbackCanvas.Get(), _cancelButton.Get()})
        Wire(close, [this] {
            // This flag is tested at press time by each handler, so no dialog closes and no second
            // check starts while one is waiting.
            if (!_isCheckRunning) OnCloseButtonClicked();
        });
    Wire(_sendButton.Get(), [this] {
        if (!_isCheckRunning) StartRoutine(OnSendButtonClicked());
    });
    Wire(_okButton.Get(), [this] {
        if (!_isCheckRunning) StartRoutine(OnOkButtonClicked());
    });
    // The index is captured by value because the loop is long over when the press comes. The order
    // of the array is the rating: the first button is index 0, one star.
    for (int i = 0; i < static_cast<int>(_arrayOfRatingButtons.size()); ++i)
        Wire(_arrayOfRatingButtons[i].Get(), [this, i] {
            if (!_isCheckRunning) StartRoutine(OnRatingButtonClicked(i));
        });
    // A limit set in the scene is kept; only 0 is replaced, by the same 500 characters the model
    // cuts the text to.
    if (InputField* field = _feedbackInputField.Get())
        if (field->characterLimit() == 0) field->SetCharacterLimit(RateUsModel::_constMaxReviewCharacters);
}

void RateUsPresenter::OpenRateUs() {
    Log::Info("rate us: dialog opened (stars)");
    MenuAnimationManager::AnimateGameMenuIn(_rateUsBackgroundRect.Get(), _rateUsCanvas.Get());
}

void RateUsPresenter::OpenFeedback() {
    Log::Info("rate us: dialog opened (store review prompt)");
    MenuAnimationManager::AnimateGameMenuIn(_feedbackBackgroundRect.Get(), _feedbackCanvas.Get());
}

void RateUsPresenter::OnCloseButtonClicked() {
    auto isActive = [](const Ref<GameObject>& canvas) {
        return canvas && canvas->activeSelf();
    };
    // One call closes one dialog, the first active one in this order. The written form is the
    // fallback and is animated out without a test of its own.
    if (isActive(_feedbackCanvas))
        MenuAnimationManager::AnimateGameMenuOut(_feedbackBackgroundRect.Get(), _feedbackCanvas.Get());
    else if (isActive(_rateUsCanvas))
        MenuAnimationManager::AnimateGameMenuOut(_rateUsBackgroundRect.Get(), _rateUsCanvas.Get());
    else
        MenuAnimationManager::AnimateGameMenuOut(_howToImproveBackgroundRect.Get(),
                                                 _howToImproveCanvas.Get());
}

GameObject* RateUsPresenter::loadingImage() const {
    RectTransform* rect = _loadingImageRect.Get();
    return rect ? rect->gameObject() : nullptr;
}

void RateUsPresenter::EnableDisableLoadingImage(bool isReviewBeingProcessed) {
    // The label and the spinner take turns; the label is switched even when there is no spinner.
    if (GameObject* label = _sendTextObject.Get()) label->SetActive(!isReviewBeingProcessed);
    RectTransform* spinner = _loadingImageRect.Get();
    if (!spinner) return;
    if (isReviewBeingProcessed) {
        spinner->gameObject()->SetActive(true);
        // Rewinding comes before killing: it returns a leftover spin to its starting angle, and
        // once killed there would be no tween left to rewind.
        Tweens::Rewind(spinner->transform(), true);
        Tweens::Kill(spinner->transform());
        // Linear easing keeps the speed even across laps, and -1 loops repeat until the tween is
        // killed.
        DORotate(spinner->transform(), _constSpinDegrees, _constSpinSeconds, RotateMode::WorldAxisAdd)
            ->SetEase(Ease::Linear)
            ->SetLoops(-1, LoopType::Restart)
            ->SetUpdate(true);
    } else {
        // The endless spin does not finish by itself, so it is ended before its object is hidden.
        Tweens::Kill(spinner->transform());
        spinner->gameObject()->SetActive(false);
    }
}

void RateUsPresenter::SetHowToImproveInteractable(bool isInteractable) {
    if (CanvasGroup* group = _howToImproveCanvasGroup.Get()) group->SetInteractable(isInteractable);
}

void RateUsPresenter::FreezeButtons(bool isFrozen) {
    // The flag and the buttons' look change together. The buttons of all three dialogs are
    // covered, since a check can start from any of them.
    _isCheckRunning = isFrozen;
    std::vector<Button*> buttons{_closeRateUsButton.Get(), _sendButton.Get(),
                                 _closeHowToImproveButton.Get(), _closeFeedbackCanvas.Get(),
                                 _okButton.Get(), _cancelButton.Get()};
    for (const auto& star : _arrayOfRatingButtons) buttons.push_back(star.Get());
    for (Button* button : buttons)
        if (button) button->SetInteractable(!isFrozen);
}

// The answer goes through a shared bool because the coroutine returns no value; shared ownership
// keeps it valid should the caller's frame go away during the wait. Without a checker the player
// counts as offline and gets the message.
Routine RateUsPresenter::CheckConnection(std::shared_ptr<bool> isConnected) {
    *isConnected = false;
    if (InternetCheckerUtil* checker = InternetCheckerUtil::Instance()) {
        FreezeButtons(true);
        ConnectivityCheckPtr check = checker->IsInternetConnectionAvailable();
        co_await WaitFor(check);
        // Unfrozen whatever the answer, so an offline player can press again.
        FreezeButtons(false);
        *isConnected = check->IsConnected();
    }
    if (!*isConnected) RateUsModel::ShowMessage(_constNoConnectionMessage);
}

Routine RateUsPresenter::OnRatingButtonClicked(int index) {
    auto isConnected = std::make_shared<bool>(false);
    co_await CheckConnection(isConnected);
    if (!*isConnected) co_return;
    OnCloseButtonClicked();
    RateUsModel* model = _rateUsModel.Get();
    // The third star is index 2 and opens the form with a rating of 3; the fourth is index 3 and
    // goes to a store page, where the rating is saved at once without waiting for a written
    // review.
    if (index <= 2) {
        MenuAnimationManager::AnimateGameMenuIn(_howToImproveBackgroundRect.Get(),
                                                _howToImproveCanvas.Get());
    } else if (model) {
        RemoteConfigManager* config = RemoteConfigManager::Instance();
        // Without a config, or with a store other than "amazon", the APKPure page is used.
        if (config && config->store() == "amazon")
            model->OpenApplicationInAmazonStore();
        else
            model->OpenApplicationInApkPure();
        model->SaveUserHasReviewTheGame();
    }
    // No wait lies between opening the form and this line, so a send press cannot pick up an older
    // rating. ReportRating reads the field too and has to follow.
    _rating = index + 1;
    ReportRating();
}

// Runs when the stars are chosen, for low ratings as well, so the event does not mean that a
// review was sent.
void RateUsPresenter::ReportRating() {
    RemoteConfigManager* config = RemoteConfigManager::Instance();
    const std::string experiment = config ? config->thirdEventName() : std::string();
    // Without an experiment name there is nothing to report the rating under.
    if (experiment.empty() || !GameSeams::trackAnalyticsEvent) return;
    GameSeams::trackAnalyticsEvent({{"RateUsEnabled", config->rateUsEnabled()},
                                    {"WhichScene", RateUsModel::ActiveSceneName()},
                                    {"Stars", _rating}},
                                   experiment + "_rateUs");
}

Routine RateUsPresenter::OnSendButtonClicked() {
    auto isConnected = std::make_shared<bool>(false);
    co_await CheckConnection(isConnected);
    if (!*isConnected) co_return;
    // Read after the wait, so the text is the current one. An offline player with an empty field
    // hears about the connection, not about the missing text.
    InputField* field = _feedbackInputField.Get();
    const std::string text = field ? field->text() : std::string();
    if (text.empty()) {
        RateUsModel::ShowMessage("Review is required");
        co_return;
    }
    // RateUsModel::SendReview undoes both steps on success and on failure; a new exit from that
    // routine must do the same, or the form stays locked.
    SetHowToImproveInteractable(false);
    EnableDisableLoadingImage(true);
    if (RateUsModel* model = _rateUsModel.Get()) model->SendPlayerReview(text, _rating);
}

Routine RateUsPresenter::OnOkButtonClicked() {
    auto isConnected = std::make_shared<bool>(false);
    co_await CheckConnection(isConnected);
    if (!*isConnected) co_return;
    // The prompt starts closing before the store's own review flow, or the store page that
    // replaces it, comes up.
    OnCloseButtonClicked();
    if (RateUsModel* model = _rateUsModel.Get()) model->LaunchReviewForPlatform();
}

HL_REGISTER_COMPONENT(RateUsPresenter);

}  // namespace hl
