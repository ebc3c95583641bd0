#include "game/ui/UIGameScenePresenter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "game/core/GameManager.h"
#include "game/drawing/LineDrawer.h"
#include "game/ui/UIGameSceneModel.h"

namespace hl {

void UIGameScenePresenter::Reflect(TypeBuilder<UIGameScenePresenter>& t) {
    t.Field("_uiGameSceneModel", &UIGameScenePresenter::_uiGameSceneModel)
        .Field("_menuButton", &UIGameScenePresenter::_menuButton)
        .Field("_backButton", &UIGameScenePresenter::_backButton)
        .Field("_takeScreenshotButton", &UIGameScenePresenter::_takeScreenshotButton);
}

void UIGameScenePresenter::Awake() {
    _subscriptions.Add(LineDrawer::OnDrawEndedStartRound, [this] { EnableTakeScreenshotButton(); });
    CreateButtonsAction();
}

void UIGameScenePresenter::OnDestroy() {
    _subscriptions.Clear();
}

void UIGameScenePresenter::CreateButtonsAction() {
    _menuAction = std::function<void()>([this] { OnMenuButtonClicked(); });
    if (Button* button = _menuButton.Get()) button->onClick().AddListener(this, _menuAction.value);
    if (Button* button = _backButton.Get()) button->onClick().AddListener(this, _menuAction.value);
}

void UIGameScenePresenter::Update() {
    // The device back key (Escape on the desktop) is the back button; Press() does nothing
    // while the button or its canvas group is switched off, e.g. during the won sequence.
    if (Input::GetKeyDownBack())
        if (Button* button = _backButton.Get()) button->Press();
}

void UIGameScenePresenter::OnMenuButtonClicked() {
    if (UIGameSceneModel* model = _uiGameSceneModel.Get()) model->EnterScene();
    // Set before the menu scene starts (the load is asynchronous): its home screen then opens
    // the level list of the current mode.
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->SetIsComingFromGameScene(true);
}

void UIGameScenePresenter::EnableTakeScreenshotButton() {
    if (Button* button = _takeScreenshotButton.Get()) button->SetInteractable(true);
}

void UIGameScenePresenter::DisableTakeScreenshotButton() {
    if (Button* button = _takeScreenshotButton.Get()) button->SetInteractable(false);
}

HL_REGISTER_COMPONENT(UIGameScenePresenter);

}  // namespace hl
