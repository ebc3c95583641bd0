/*
 * Awake reads the ad unit, Start initialises the SDK, and its callback creates the banner and
 * requests an ad.
 */
#include "game/services/AdBannerManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Settings.h"
#include "game/services/ServiceSettings.h"

namespace hl {

void AdBannerManager::Awake() {
    if (!ClaimInstance()) return;
    _adUnitId = Settings::Instance().GetString(ServiceSettings::_constAdUnitId);
}

void AdBannerManager::Start() {
    // The SDK may answer after this object is gone, so the callback holds a Ref and checks it.
    Ref<AdBannerManager> self(this);
    AdsSdk::Initialize([self] {
        if (AdBannerManager* manager = self.Get()) manager->LoadAd();
    });
}

void AdBannerManager::OnDestroy() {
    DestroyBannerView();
    Singleton<AdBannerManager>::OnDestroy();
}

void AdBannerManager::LoadAd() {
    if (!m_bannerView) CreateBannerView();
    m_bannerView->LoadAd(AdRequest{});
    // Hidden right after the request, and again by the callback when the ad arrives.
    m_bannerView->Hide();
}

void AdBannerManager::CreateBannerView() {
    if (m_bannerView) DestroyBannerView();
    m_bannerView = std::make_shared<BannerView>(_adUnitId, AdSize::Banner(), AdPosition::Top);
    BannerView* banner = m_bannerView.get();
    // Captures a raw pointer: a shared_ptr stored in the banner's own callback would keep the
    // banner alive forever.
    banner->OnBannerAdLoaded = [banner] { banner->Hide(); };
}

void AdBannerManager::DestroyBannerView() {
    if (!m_bannerView) return;
    m_bannerView->Destroy();
    m_bannerView.reset();
}

HL_REGISTER_COMPONENT(AdBannerManager);

}  // namespace hl
