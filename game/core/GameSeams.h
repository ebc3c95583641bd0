#pragma once
// Hooks through which the game core calls systems that are connected later (sound, rating, the
// loading screen). A hook that nobody has connected does nothing; callers test it first.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "game/core/AnalyticsProperties.h"
#include "game/core/GameTypes.h"

namespace hl {

class GameObject;

struct GameSeams {
    // SoundManager::Instance()->PlayMusic(musicIndex): 0 menu music, 1 game music.
    static inline std::function<void(int)> playMusic;
    // RateUsModel::Instance()->RateAndReview(forceOpen, helpUsGrow).
    static inline std::function<void(bool, bool)> rateAndReview;
    // SceneLoaderManager::Instance()->LoadLevelAsync(sceneIndex): the loading-screen load.
    static inline std::function<void(int)> loadLevelAsync;

    // --- Level play hooks (spawner, pets) ---
    // SceneLoaderManager::Instance()->sceneLoadingCanvas shown (true, fill amount 1) or hidden.
    static inline std::function<void(bool)> setSceneLoadingCanvasActive;
    // LevelSystemModel.LevelName <- the spawned level's name.
    static inline std::function<void(const std::string&)> setLevelName;
    // HintSystemModel.FetchHintImage() for the level just spawned.
    static inline std::function<void()> fetchHintImage;
    // True when the "Hazard" object carries a HazardUnit of type Bomb or SpikeBall.
    static inline std::function<bool(GameObject*)> isHazardReleasedAtStart;
    // HazardUnit::UsePhysics(false) on the hazard object selected above.
    static inline std::function<void(GameObject*)> releaseHazardUnit;
    // The Spider on this object gets SpiderAction Chase (first child of a "Spider" object).
    static inline std::function<void(GameObject*)> startSpiderChase;
    // SkinManager::Instance()->Skin(): the chosen pet skin (Doge while unconnected).
    static inline std::function<Skin()> chosenSkin;
    // Subscribes a listener to BombChild::OnBombExploded (damage, damage type, hazard type).
    static inline std::function<Subscription(std::function<void(int, DamageType, HazardType)>)>
        subscribeBombExploded;

    // --- Menu hooks (mode menu) ---
    // RemoteConfigManager::Instance()->store: the store flavour ("google", "amazon", "apkpure").
    static inline std::function<std::string()> storeName;
    // Mobile analytics SDK: one event with one string parameter (name, parameter, value).
    static inline std::function<void(const std::string&, const std::string&, const std::string&)>
        logMobileAnalyticsEvent;
    // AnalyticsTracker::Instance()->TrackEvent(properties, eventName): the game's own analytics;
    // the properties are sent in the order given.
    static inline std::function<void(const AnalyticsProperties&, const std::string&)>
        trackAnalyticsEvent;

    // --- Rate-us seam (home screen's rate button) ---
    // Unconnected it behaves as the remote configuration's defaults: the rate-us switch off and
    // the behaviour -1 (GameManager::RateUsBehavior), so the rate holder never changes and a press
    // does nothing but on the Google Play build. The store is storeName() above ("google" when
    // unconnected); RateAndReview(forceOpen, helpUsGrow) is rateAndReview above.
    // RemoteConfigManager::Instance()->rateUsEnabled.
    static inline std::function<bool()> isRateUsEnabled;
    // Subscribes a listener to RemoteConfigManager::RateUsBehaviorFetched (behaviour, enabled).
    static inline std::function<Subscription(std::function<void(int, bool)>)>
        subscribeRateUsBehaviorFetched;
    // RateUsModel::Instance()->OpenApplicationInAmazonStore() / OpenApplicationInApkPure() /
    // EitherOpenNativeOrRedirect().
    static inline std::function<void()> openApplicationInAmazonStore;
    static inline std::function<void()> openApplicationInApkPure;
    static inline std::function<void()> eitherOpenNativeOrRedirect;

    // --- Services hooks ---
    // MessageOnScreenManager::Instance()->ChangeTextMessage(message): a short on-screen notice.
    static inline std::function<void(const std::string&)> changeTextMessage;

    // The names of the hooks nobody has connected (a new hook is listed here and in Reset).
    static std::vector<std::string> Unconnected() {
        std::vector<std::pair<const char*, bool>> hooks = {
            {"playMusic", bool(playMusic)},
            {"rateAndReview", bool(rateAndReview)},
            {"loadLevelAsync", bool(loadLevelAsync)},
            {"setSceneLoadingCanvasActive", bool(setSceneLoadingCanvasActive)},
            {"setLevelName", bool(setLevelName)},
            {"fetchHintImage", bool(fetchHintImage)},
            {"isHazardReleasedAtStart", bool(isHazardReleasedAtStart)},
            {"releaseHazardUnit", bool(releaseHazardUnit)},
            {"startSpiderChase", bool(startSpiderChase)},
            {"chosenSkin", bool(chosenSkin)},
            {"subscribeBombExploded", bool(subscribeBombExploded)},
            {"storeName", bool(storeName)},
            {"logMobileAnalyticsEvent", bool(logMobileAnalyticsEvent)},
            {"trackAnalyticsEvent", bool(trackAnalyticsEvent)},
            {"isRateUsEnabled", bool(isRateUsEnabled)},
            {"subscribeRateUsBehaviorFetched", bool(subscribeRateUsBehaviorFetched)},
            {"openApplicationInAmazonStore", bool(openApplicationInAmazonStore)},
            {"openApplicationInApkPure", bool(openApplicationInApkPure)},
            {"eitherOpenNativeOrRedirect", bool(eitherOpenNativeOrRedirect)},
            {"changeTextMessage", bool(changeTextMessage)},
        };
        std::vector<std::string> names;
        for (auto& [name, isConnected] : hooks)
            if (!isConnected) names.push_back(name);
        return names;
    }

    // Disconnects every hook (tests).
    static void Reset() {
        playMusic = nullptr;
        rateAndReview = nullptr;
        loadLevelAsync = nullptr;
        setSceneLoadingCanvasActive = nullptr;
        setLevelName = nullptr;
        fetchHintImage = nullptr;
        isHazardReleasedAtStart = nullptr;
        releaseHazardUnit = nullptr;
        startSpiderChase = nullptr;
        chosenSkin = nullptr;
        subscribeBombExploded = nullptr;
        storeName = nullptr;
        logMobileAnalyticsEvent = nullptr;
        trackAnalyticsEvent = nullptr;
        isRateUsEnabled = nullptr;
        subscribeRateUsBehaviorFetched = nullptr;
        openApplicationInAmazonStore = nullptr;
        openApplicationInApkPure = nullptr;
        eitherOpenNativeOrRedirect = nullptr;
        changeTextMessage = nullptr;
    }
};

}  // namespace hl
