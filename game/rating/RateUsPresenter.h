#pragma once
// The rating dialogs: the short prompt of the Google Play build (OK / cancel), the row of star
// buttons of the Amazon and APKPure builds, and the form for a written review after a low
// rating. Every press that needs the network first runs the connectivity check; while it runs
// the dialog's buttons are frozen. Lives as long as the rate-us model, across scene changes.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace hl {

class RateUsModel;

class RateUsPresenter : public Behaviour {
public:
    static void Reflect(TypeBuilder<RateUsPresenter>& t);

    static constexpr const char* _constNoConnectionMessage =
        "Please connect to an internet connection\nand try again.";
    static constexpr float _constSpinDegrees = -360.0f;
    static constexpr float _constSpinSeconds = 1.0f;

    void OpenRateUs();
    void OpenFeedback();
    void OnCloseButtonClicked();
    void EnableDisableLoadingImage(bool isReviewBeingProcessed);
    void SetHowToImproveInteractable(bool isInteractable);

    int rating() const { return _rating; }
    bool IsCheckRunning() const { return _isCheckRunning; }
    GameObject* rateUsCanvas() const { return _rateUsCanvas.Get(); }
    GameObject* howToImproveCanvas() const { return _howToImproveCanvas.Get(); }
    GameObject* feedbackCanvas() const { return _feedbackCanvas.Get(); }
    const std::vector<Ref<Button>>& ratingButtons() const { return _arrayOfRatingButtons; }
    Button* sendButton() const { return _sendButton.Get(); }
    Button* okButton() const { return _okButton.Get(); }
    Button* cancelButton() const { return _cancelButton.Get(); }
    InputField* feedbackInputField() const { return _feedbackInputField.Get(); }
    GameObject* loadingImage() const;

    void Awake() override;

private:
    Routine OnRatingButtonClicked(int index);
    Routine OnSendButtonClicked();
    Routine OnOkButtonClicked();
    // Runs the connectivity check with the buttons frozen; *isConnected holds the answer, and
    // without a connection the player is told so. Every press that needs the network starts here.
    Routine CheckConnection(std::shared_ptr<bool> isConnected);
    void FreezeButtons(bool isFrozen);
    void ReportRating();
    void Wire(Button* button, std::function<void()> action);

    Ref<RateUsModel> _rateUsModel;
    Ref<GameObject> _rateUsCanvas;
    Ref<RectTransform> _rateUsBackgroundRect;
    Ref<Button> _closeRateUsButton;
    std::vector<Ref<Button>> _arrayOfRatingButtons;
    Ref<GameObject> _howToImproveCanvas;
    Ref<RectTransform> _howToImproveBackgroundRect;
    Ref<GameObject> _sendTextObject;
    Ref<RectTransform> _loadingImageRect;
    Ref<Button> _sendButton;
    Ref<Button> _closeHowToImproveButton;
    Ref<CanvasGroup> _howToImproveCanvasGroup;
    Ref<InputField> _feedbackInputField;
    Ref<GameObject> _feedbackCanvas;
    Ref<RectTransform> _feedbackBackgroundRect;
    Ref<Button> _closeFeedbackCanvas;
    Ref<Button> _okButton;
    Ref<Button> _cancelButton;

    int _rating = 0;
    bool _isCheckRunning = false;
};

}  // namespace hl
