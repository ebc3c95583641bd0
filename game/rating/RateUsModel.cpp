/*
 * Start requests a review token in the background, and LaunchReview spends it, asking again when
 * none is held. Awake publishes hooks in GameSeams through which other code reaches the live
 * instance, and OnDestroy withdraws them. Prompts are shown by RateUsPresenter, whose buttons call
 * back here to launch the review, open a store page or send the written text. The paths that
 * record a rating meet in SaveUserHasReviewTheGame, which sets the game manager's flag and the
 * encrypted value that Awake reads back.
 */
#include "game/rating/RateUsModel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameManager.h"
#include "game/core/GameSeams.h"
#include "game/rating/RateUsPresenter.h"
#include "game/services/ServiceSettings.h"

#ifndef HIVELARK_VERSION
#error "HIVELARK_VERSION comes from the build (the project's version)"
#endif

namespace hl {
namespace {
std::string ApplicationIdentifier() {
    return Settings::Instance().GetString(ServiceSettings::_constApplicationIdentifier,
                                          "com.Varnotel.Hivelark");
}

// The parts are joined unchanged, so values in pathAndQuery must arrive escaped.
void OpenStorePage(std::string_view baseSetting, const std::string& pathAndQuery) {
    const std::string base = ServiceSettings::BaseAddress(baseSetting);
    if (base.empty()) {
        Log::Warning("store page: " + std::string(baseSetting) + " is not set; nothing opened");
        return;
    }
    UrlOpener::Open(base + pathAndQuery);
}
}  // namespace

void RateUsModel::Reflect(TypeBuilder<RateUsModel>& t) {
    t.Field("_rateUsPresenter", &RateUsModel::_rateUsPresenter);
}

void RateUsModel::Awake() {
    if (!ClaimInstance()) return;
    if (GameManager* gameManager = GameManager::Instance()) {
        const auto key = EncryptedPreferences::_constRatedKey;
        // The key is looked up before it is loaded, and a stored 0 counts as not rated.
        gameManager->SetIsPlayerReviewedTheGame(
            SaveSystem::IsThisGameHasGameSave(key) &&
            SaveSystem::LoadValue(key, EncryptedPreferences::RatedPassphrase()) != 0);
    }
    // The hooks capture nothing and look the instance up at each call, so a call made while there
    // is none does nothing.
    GameSeams::rateAndReview = [](bool forceOpen, bool helpUsGrow) {
        if (RateUsModel* model = Instance()) model->RateAndReview(forceOpen, helpUsGrow);
    };
    // The home screen's rate button.
    GameSeams::openApplicationInAmazonStore = [] {
        if (RateUsModel* model = Instance()) model->OpenApplicationInAmazonStore();
    };
    GameSeams::openApplicationInApkPure = [] {
        if (RateUsModel* model = Instance()) model->OpenApplicationInApkPure();
    };
    GameSeams::eitherOpenNativeOrRedirect = [] {
        if (RateUsModel* model = Instance()) model->EitherOpenNativeOrRedirect();
    };
}

void RateUsModel::OnDestroy() {
    // A duplicate that never claimed the instance must not disconnect the hooks of the live one.
    if (Instance() == this) {
        GameSeams::rateAndReview = nullptr;
        GameSeams::openApplicationInAmazonStore = nullptr;
        GameSeams::openApplicationInApkPure = nullptr;
        GameSeams::eitherOpenNativeOrRedirect = nullptr;
    }
    Singleton<RateUsModel>::OnDestroy();
}

void RateUsModel::Start() {
    if (Instance() != this) return;
    _gameManager.Reset(GameManager::Instance());
    // Not forced: a failed request at scene start must not throw the player out to a store page.
    _initReviewHandle = StartRoutine(InitReview(false));
}

std::string RateUsModel::StoreName() const {
    return GameSeams::storeName ? GameSeams::storeName() : std::string();
}

void RateUsModel::RateAndReview(bool, bool helpUsGrow) {
    // The hooks work from Awake on, but _gameManager is filled in Start; a call in between falls
    // back on the singleton.
    GameManager* gameManager = _gameManager ? _gameManager.Get() : GameManager::Instance();
    if (!gameManager) return;
    // At the maximum streak only a player who has not rated is asked, whatever helpUsGrow says; at
    // other counts helpUsGrow alone decides. With a maximum of 5 and helpUsGrow false, 5 wins
    // prompt an unrated player and 4 wins prompt nobody.
    if (gameManager->ConsecutiveWins() == gameManager->MaxConsecutiveWins()) {
        if (!gameManager->IsPlayerReviewedTheGame()) OpenPlatformSpecificRateUs();
        return;
    }
    if (helpUsGrow) OpenPlatformSpecificRateUs();
}

void RateUsModel::OpenPlatformSpecificRateUs() {
    RateUsPresenter* presenter = _rateUsPresenter.Get();
    if (!presenter) {
        Log::Error("rate us: no dialog in the scene");
        return;
    }
    // Only "google" gets the prompt that leads to the in-app review; other names, the empty one
    // included, get the stars.
    if (StoreName() == "google")
        presenter->OpenFeedback();
    else
        presenter->OpenRateUs();
}

void RateUsModel::EitherOpenNativeOrRedirect() {
    GameManager* gameManager = GameManager::Instance();
    // A missing game manager counts as not rated, so the prompt is shown.
    if (gameManager && gameManager->IsPlayerReviewedTheGame()) {
        OpenApplicationInGooglePlayStore();
        return;
    }
    if (RateUsPresenter* presenter = _rateUsPresenter.Get()) presenter->OpenFeedback();
}

void RateUsModel::LaunchReviewForPlatform() {
    // False until InitReview has its answer, so a launch before that does nothing, just as without
    // a store app.
    if (!_isPlayStoreFound) return;
    StartRoutine(LaunchReview());
    // Recorded without waiting for the flow, whose result carries an error code but not whether a
    // review was written.
    SaveUserHasReviewTheGame();
}

std::string RateUsModel::ActiveSceneName() {
    Scene* scene = SceneManager::GetActiveScene();
    // No active scene gives -1 and so an empty name. The numbers follow the build's scene order,
    // as _constMenuSceneIndex does; change them together.
    switch (scene ? scene->buildIndex() : -1) {
        case 0: return "Boot_Scene";
        case 1: return "Menu_Scene";
        case 2: return "Game_Scene";
        default: return "";
    }
}

bool RateUsModel::IsMenuSceneActive() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene && scene->buildIndex() == _constMenuSceneIndex;
}

void RateUsModel::SaveUserHasReviewTheGame() {
    // Leaves before both writes, so an Amazon player sent to the store from the menu still counts
    // as not rated.
    if (StoreName() == "amazon" && IsMenuSceneActive()) return;
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->SetIsPlayerReviewedTheGame(true);
    SaveSystem::SaveValue(1, EncryptedPreferences::_constRatedKey,
                          EncryptedPreferences::RatedPassphrase());
}

void RateUsModel::SendPlayerReview(const std::string& review, int rating) {
    StartRoutine(SendReview(review, rating));
}

void RateUsModel::OpenApplicationInGooglePlayStore() {
    OpenStorePage(ServiceSettings::_constGooglePlayUrl,
                  "/store/apps/details?id=" + HttpClient::Escape(ApplicationIdentifier()));
}

void RateUsModel::OpenApplicationInAmazonStore() {
    // This scheme is handled by the Amazon store app itself, so no base address has to be
    // configured.
    UrlOpener::Open("amzn://apps/android?p=" + HttpClient::Escape(ApplicationIdentifier()));
}

void RateUsModel::OpenApplicationInApkPure() {
    OpenStorePage(ServiceSettings::_constApkPureUrl,
                  "/reviews/" + HttpClient::Escape(ApplicationIdentifier()));
}

Routine RateUsModel::InitReview(bool force) {
    // Kept for later calls, so a token is launched by the same provider that issued it.
    if (!_reviewManager) _reviewManager = InAppReview::CreateClient();
    ReviewOperationPtr request = _reviewManager->RequestReviewFlow();
    co_await WaitFor(request);
    switch (request->error()) {
        case ReviewErrorCode::PlayStoreNotFound:
            _isPlayStoreFound = false;
            break;
        case ReviewErrorCode::NoError:
            _isPlayStoreFound = true;
            _playReviewInfo = request->info();
            break;
        default:
            // The store exists but gave no token. Only a forced call, made because the player
            // agreed to review, goes on to the store page.
            _isPlayStoreFound = true;
            if (force) DirectlyOpen();
            break;
    }
}

Routine RateUsModel::LaunchReview() {
    if (!_playReviewInfo) {
        // The request from Start may still be waiting; stopping it keeps two requests from writing
        // the same fields.
        if (_initReviewHandle) StopRoutine(_initReviewHandle);
        _initReviewHandle = {};
        co_await InitReview(true);
        // Still no token: after a failed request the forced InitReview has already opened the
        // store page.
        if (!_playReviewInfo) co_return;
    }
    ReviewOperationPtr launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    co_await WaitFor(launch);
    // A token serves one launch, successful or not; the next launch requests a new one.
    _playReviewInfo = nullptr;
    if (launch->error() != ReviewErrorCode::NoError) DirectlyOpen();
}

std::string RateUsModel::AppVersion() {
    return HIVELARK_VERSION;
}

std::string RateUsModel::CapCharacters(const std::string& text, int maxCharacters) {
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the cut falls before a whole
        // character. With a limit of 2, "aéb" (61 C3 A9 62) counts a and C3, skips A9 and stops at
        // b, leaving the three bytes of "aé".
        if ((byte & 0xC0) != 0x80 && characters++ == maxCharacters) return text.substr(0, i);
    }
    return text;
}

std::string RateUsModel::BuildReviewForm(const std::string& store, int stars,
                                         const std::string& feedback) {
    const std::string appBundle =
        store == "apkpure" ? "com.Varnotel.Hivelark.apkpure" : "com.Varnotel.Hivelark";
    // Each text value is escaped before joining, because a raw & in the feedback would start a new
    // field: "a&b" travels as "a%26b".
    return "appBundle=" + HttpClient::Escape(appBundle) + "&stars=" + std::to_string(stars) +
           "&appVersion=" + HttpClient::Escape(AppVersion()) +
           "&platform=" + HttpClient::Escape(store) + "&feedback=" + HttpClient::Escape(feedback);
}

// The text is taken by value: the coroutine outlives the caller's string, and a reference would
// dangle after the first wait.
Routine RateUsModel::SendReview(std::string review, int rating) {
    _isReviewBeingSent = true;
    const std::string server = ServiceSettings::BaseAddress(ServiceSettings::_constReviewServer);
    HttpRequest request;
    request.method = "POST";
    // An unset server does not end the routine here, so the failure branch below still unlocks the
    // dialog and tells the player.
    request.url = server.empty() ? std::string() : server + _constReviewPath;
    request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
    // The cap counts characters before escaping, so the body can be longer: one é becomes the six
    // bytes %C3%A9.
    request.body =
        BuildReviewForm(StoreName(), rating, CapCharacters(review, _constMaxReviewCharacters));
    request.timeoutSeconds = ServiceSettings::RequestTimeoutSeconds();
    request.caFile = Settings::Instance().GetString(ServiceSettings::_constReviewCaFile);
    HttpOperationPtr op = HttpClient::Send(std::move(request));
    co_await WaitFor(op);
    _isReviewBeingSent = false;
    // Looked up after the wait, as the dialog may be gone when the answer arrives.
    RateUsPresenter* presenter = _rateUsPresenter.Get();
    if (op->response().IsSuccess()) {
        SaveUserHasReviewTheGame();
        if (presenter) {
            presenter->EnableDisableLoadingImage(false);
            presenter->OnCloseButtonClicked();
            // The form is closed but must be usable when it is next opened.
            presenter->SetHowToImproveInteractable(true);
        }
        ShowMessage("Thank you!\nYour review has been sent");
        co_return;
    }
    Log::Warning("review not sent (" +
                 (server.empty() ? std::string("review.server_url is not set")
                                 : op->response().Describe()) +
                 ")");
    // The form stays open with its text, so the player can send again.
    if (presenter) {
        presenter->EnableDisableLoadingImage(false);
        presenter->SetHowToImproveInteractable(true);
    }
    ShowMessage("Error sending review.\nPlease try again.");
}

void RateUsModel::ShowMessage(const std::string& message) {
    if (GameSeams::changeTextMessage)
        GameSeams::changeTextMessage(message);
    else
        Log::Info("on-screen message (no message manager yet): " + message);
}

HL_REGISTER_COMPONENT(RateUsModel);

}  // namespace hl
