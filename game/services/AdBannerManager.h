#pragma once
// Starts the ads SDK and loads a banner at the top of the screen, which stays hidden: nothing
// in the game shows it. The ad unit identifier is the setting ads.unit_id.
#include <memory>
#include <string>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Singleton.h"
#include "game/services/OutsideServices.h"

namespace hl {

class AdBannerManager : public Singleton<AdBannerManager> {
public:
    static void Reflect(TypeBuilder<AdBannerManager>&) {}

    void LoadAd();
    void CreateBannerView();
    void DestroyBannerView();
    BannerView* bannerView() const { return m_bannerView.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<BannerView> m_bannerView;
    std::string _adUnitId;
};

}  // namespace hl
