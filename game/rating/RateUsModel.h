#pragma once
// Decides when and how the game asks for a rating, per store flavour, and carries out the
// answer: the store's in-app review flow (Google Play build), the store page, or a written
// review sent to the game's review server over HTTPS:
//   POST <review.server_url>/api/v1/reviews, application/x-www-form-urlencoded, fields
//   appBundle, stars, appVersion, platform, feedback in this order.
// Remembers in the encrypted value "@1rate@2" that the player has rated. Connects the rating
// hook of the game manager.
#include <memory>
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "game/rating/InAppReview.h"

namespace hl {

class GameManager;
class RateUsPresenter;

class RateUsModel : public Singleton<RateUsModel> {
public:
    static void Reflect(TypeBuilder<RateUsModel>& t);

    static constexpr const char* _constReviewPath = "/api/v1/reviews";
    static constexpr int _constMaxReviewCharacters = 500;
    static constexpr int _constMenuSceneIndex = 1;

    void RateAndReview(bool forceOpen, bool helpUsGrow);
    void OpenPlatformSpecificRateUs();
    void EitherOpenNativeOrRedirect();
    void LaunchReviewForPlatform();
    void SaveUserHasReviewTheGame();
    void SendPlayerReview(const std::string& review, int rating);

    void OpenApplicationInGooglePlayStore();
    void OpenApplicationInAmazonStore();
    void OpenApplicationInApkPure();
    void DirectlyOpen() { OpenApplicationInGooglePlayStore(); }

    // The form body of a review (fields in the server's order, UTF-8, percent-encoded).
    static std::string BuildReviewForm(const std::string& store, int stars,
                                       const std::string& feedback);
    // The game's version as the build names it.
    static std::string AppVersion();
    // The first maxCharacters code points of a UTF-8 text.
    static std::string CapCharacters(const std::string& text, int maxCharacters);
    // The name the servers know the active scene by: "Boot_Scene", "Menu_Scene", "Game_Scene".
    static std::string ActiveSceneName();
    static bool IsMenuSceneActive();
    // The on-screen notice of the message manager (logged while none is connected).
    static void ShowMessage(const std::string& message);

    bool IsPlayStoreFound() const { return _isPlayStoreFound; }
    bool HasReviewToken() const { return static_cast<bool>(_playReviewInfo); }
    bool IsReviewBeingSent() const { return _isReviewBeingSent; }
    RateUsPresenter* presenter() const { return _rateUsPresenter.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine InitReview(bool force);
    Routine LaunchReview();
    Routine SendReview(std::string review, int rating);
    std::string StoreName() const;

    Ref<RateUsPresenter> _rateUsPresenter;
    Ref<GameManager> _gameManager;
    bool _isPlayStoreFound = false;
    InAppReviewProviderPtr _reviewManager;
    ReviewInfoPtr _playReviewInfo;
    RoutineHandle _initReviewHandle;
    bool _isReviewBeingSent = false;
};

}  // namespace hl
