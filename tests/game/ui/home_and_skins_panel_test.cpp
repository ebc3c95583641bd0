// The home screen in the chosen skin and the skins panel: the tick, choosing, the staggered
// shelves, Back, and the rate button per store and remote switch.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HomeUIManager.h"
#include "game/ui/SkinUIManager.h"
#include "tests/game/ui/MenuTestScene.h"

namespace hl::test {
namespace {

// Drives the real menu content by pressing its buttons and letting animation time pass, then reads
// captions, pictures, the tick and the visibility of objects. The home screen and the skins panel
// live in the same scene and both follow the chosen skin, which is kept in the preferences. Each
// test enters the menu first, and seams for the rate button are replaced before that, so the
// screen starts with them in place. The helpers look objects up afresh on each call, which keeps
// them valid after a restart or a reload of the scene.
class HomeAndSkinsTest : public MenuTestScene {
protected:
    SkinUIManager* Panel() { return Get<SkinUIManager>("Skin Canvas"); }
    HomeUIManager* Home() { return Get<HomeUIManager>("Home Screen"); }
    void OpenPanel() {
        Get<Button>("Skins Button")->Press();
        // Longer than the whole entrance: the last of four shelves starts at 0.15 * 3 = 0.45 s and
        // takes 0.5 s, so the panel is ready after 0.95 s.
        Seconds(1.2);
    }
    // The objects keep their Doge names whatever the skin; only the text changes. The caption is
    // searched for inside each button because they all have a child called "Caption", and a search
    // of the scene would return the same one each time.
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (const char* id : {"Mode Button Doge & Crocodile", "Mode Button Couple Doge",
                               "Mode Button Wasp & Doge", "Mode Button Doge & Spider"})
            out.push_back(FindIn(Find(id)->transform(), "Caption")->GetComponent<Text>()->text());
        return out;
    }
    // The tick is a single image that sits under the button of the chosen skin, so its parent's
    // name tells the choice.
    std::string TickedButton() {
        return Panel()->tickImageObject()->transform()->parent()->gameObject()->name();
    }
    std::string PetPicture() {
        const SpritePtr& sprite = Get<Image>("Pet")->sprite();
        return sprite ? sprite->address() : "";
    }
};

TEST_F(HomeAndSkinsTest, FirstStartTicksDogeAndStoresNothing) {
    EnterMenu();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Doge & Crocodile", "Couple Doge",
                                                    "Wasp & Doge", "Doge & Spider"}));
    OpenPanel();
    EXPECT_EQ(TickedButton(), "Skin Button Doge");
    // The tick on Doge comes from the default. Storing it would make a first start look like a
    // choice by the player.
    EXPECT_FALSE(Preferences::Instance().HasKey("val.char")) << "nothing chosen, nothing written";
}

TEST_F(HomeAndSkinsTest, ChoosingFollowsAtOnceAndTigerSurvivesARestart) {
    EnterMenu();
    OpenPanel();
    ASSERT_TRUE(Panel()->canvasGroup()->interactable());
    // The array is indexed by the Skin value, so its order in the scene content has to match the
    // enum.
    Panel()->arrayOfSkinButtons()[static_cast<int>(Skin::Tiger)]->Press();
    // The home screen behind the open panel follows at once.
    EXPECT_TRUE(IsActive("Skin Canvas"));
    EXPECT_EQ(TickedButton(), "Skin Button Tiger");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Tiger & Crocodile", "Couple Tiger",
                                                    "Wasp & Tiger", "Tiger & Spider"}));
    EXPECT_EQ(PetPicture(), "art/pets/tiger_male_idle.svg");

    // Called without the fresh flag: the engine is reset but the preferences file is kept, so
    // Tiger can only come from there.
    StartApp();
    EnterMenu();
    EXPECT_EQ(SkinManager::Instance()->Skin(), Skin::Tiger);
    EXPECT_EQ(Captions()[1], "Couple Tiger");
    EXPECT_EQ(PetPicture(), "art/pets/tiger_male_idle.svg");
    OpenPanel();
    EXPECT_EQ(TickedButton(), "Skin Button Tiger");
}

TEST_F(HomeAndSkinsTest, ShelvesArriveOneAfterAnotherAndBackReversesThem) {
    EnterMenu();
    Get<Button>("Skins Button")->Press();
    Frames(1);
    const auto& shelves = Panel()->arrayOfGrassShelfs();
    ASSERT_EQ(shelves.size(), 4u);
    // 24 frames after the first one, about 0.42 s in. Shelf 0 has had most of its 0.5 s, while
    // shelf 3 has not begun and still stands exactly at -2000.
    Seconds(0.4);  // shelf 1 is nearly there, the last one starts at 0.45 s
    EXPECT_GT(shelves[0]->anchoredPosition().x, -200);
    EXPECT_FLOAT_EQ(shelves[3]->anchoredPosition().x, -2000);
    EXPECT_FALSE(Panel()->canvasGroup()->interactable());
    Seconds(0.6);  // 0.15 * 3 + 0.5 s after opening
    EXPECT_NEAR(shelves[3]->anchoredPosition().x, 0, 1);
    EXPECT_TRUE(Panel()->canvasGroup()->interactable());

    Panel()->OnBackButtonClicked();
    // Checked without running a frame: input is blocked by the click itself, so nothing can be
    // pressed during the way out.
    EXPECT_FALSE(Panel()->canvasGroup()->interactable());
    Seconds(0.5);  // the last shelf leaves first
    EXPECT_LT(shelves[3]->anchoredPosition().x, -1000);
    EXPECT_GT(shelves[0]->anchoredPosition().x, -1000);
    // 1.1 s since Back in total. The panel is switched off only after the shelves have left.
    Seconds(0.6);
    EXPECT_FALSE(IsActive("Skin Canvas"));

    // And it opens again.
    Get<Button>("Skins Button")->Press();
    Seconds(1.2);
    EXPECT_TRUE(IsActive("Skin Canvas"));
    EXPECT_TRUE(Panel()->canvasGroup()->interactable());
}

TEST_F(HomeAndSkinsTest, TheRateHolderFollowsOnlyTheRemoteSwitch) {
    std::function<void(int, bool)> report;
    // Keeps the home screen's callback so that the test can send reports itself. It has to be in
    // place before EnterMenu, when the screen subscribes.
    GameSeams::subscribeRateUsBehaviorFetched = [&report](std::function<void(int, bool)> cb) {
        report = std::move(cb);
        return Subscription();
    };
    EnterMenu();
    ASSERT_TRUE(report);
    EXPECT_FALSE(IsActive("Rate Holder"));
    report(2, true);  // switch off (unconnected): nothing changes
    EXPECT_FALSE(IsActive("Rate Holder"));

    bool enabled = true;
    // Now both conditions hold, the seam and the reported value, and the holder appears. The next
    // report turns only the reported value off, and that is enough to hide it.
    GameSeams::isRateUsEnabled = [&enabled] { return enabled; };
    report(1, true);
    EXPECT_TRUE(IsActive("Rate Holder"));
    report(1, false);
    EXPECT_FALSE(IsActive("Rate Holder"));
}

TEST_F(HomeAndSkinsTest, TheRateButtonDoesWhatTheStoreAndBehaviourSay) {
    struct Case {
        const char* store;
        int behavior;
        const char* expected;
    };
    // Google opens the native way for 1, 2 and -1 alike. For the other two, 1 asks for a review
    // with force false and grow true, 2 opens that store's own page, and -1 does nothing.
    const Case cases[] = {
        {"amazon", 1, "rate false true"}, {"amazon", 2, "amazon"}, {"amazon", 0, ""},
        {"amazon", -1, ""},               {"apkpure", 1, "rate false true"},
        {"apkpure", 2, "apkpure"},        {"apkpure", -1, ""},
        {"google", 1, "native"},          {"google", 2, "native"},
        {"google", -1, "native"},
    };
    for (const Case& c : cases) {
        // Declared per case, and the seams are replaced along with it, so no callback writes to
        // the string of an earlier round.
        std::string called;
        std::string store = c.store;
        GameSeams::storeName = [store] { return store; };
        GameSeams::rateAndReview = [&called](bool force, bool grow) {
            called = std::string("rate ") + (force ? "true" : "false") + (grow ? " true" : " false");
        };
        GameSeams::openApplicationInAmazonStore = [&called] { called = "amazon"; };
        GameSeams::openApplicationInApkPure = [&called] { called = "apkpure"; };
        GameSeams::eitherOpenNativeOrRedirect = [&called] { called = "native"; };
        // Loads the menu anew for each case, which also brings the holder back to hidden after the
        // previous round showed it.
        EnterMenu();
        _gameManager->SetRateUsBehavior(c.behavior);
        Button* rate = Get<Button>("Rate Button");
        ASSERT_NE(rate, nullptr);
        rate->Press();  // the holder is hidden; a press still reads the behaviour of that moment
        EXPECT_EQ(called, "") << "hidden buttons ignore presses";
        // Shown directly, without a remote report, as this test is about the press and not about
        // visibility.
        Find("Rate Holder")->SetActive(true);
        rate->Press();
        EXPECT_EQ(called, c.expected) << c.store << " " << c.behavior;
    }
}

}  // namespace
}  // namespace hl::test
