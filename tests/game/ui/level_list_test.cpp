// The level list: which template each level gets from the stored progress, what a press does,
// the slide in and out, Back while the buttons are still appearing, and opening it again.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelUIManager.h"
#include "tests/game/ui/MenuTestScene.h"

namespace hl::test {
namespace {

class LevelListTest : public MenuTestScene {
protected:
    LevelUIManager* Panel() { return Get<LevelUIManager>("Level Canvas"); }
    std::vector<LevelButton*> Buttons() {
        std::vector<LevelButton*> out;
        RectTransform* content = Panel()->levelContentRect();
        for (Transform* child : content->transform()->children())
            if (!child->gameObject()->IsDestroyed())
                out.push_back(child->gameObject()->GetComponent<LevelButton>());
        return out;
    }
    // "completed", "current" or "locked", from the template the button was made of.
    static std::string Kind(LevelButton* button) {
        const std::string& name = button->gameObject()->name();
        for (const char* kind : {"Completed", "Current", "Locked"})
            if (name.find(kind) != std::string::npos) return kind;
        return "?";
    }
    void OpenFully(int mode) {
        ComeBackFromGame(mode);
        Seconds(1.5);
    }
};

TEST_F(LevelListTest, StoredProgressGivesEarlierCurrentAndLaterLevels) {
    struct Case {
        int stored;  // 0: nothing stored
        int current;
    };
    // Progress beyond the level count (levels removed, a damaged value) is the last level.
    for (Case c : {Case{0, 1}, Case{5, 5}, Case{20, 20}, Case{27, 20}}) {
        StartApp(true);
        if (c.stored) LevelProgress::Save(kLongMode, c.stored);
        OpenFully(kLongMode);
        auto buttons = Buttons();
        ASSERT_EQ(buttons.size(), 20u) << "stored " << c.stored;
        for (int n = 1; n <= 20; ++n) {
            LevelButton* b = buttons[n - 1];
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->LevelIndex(), n);
            EXPECT_EQ(b->NumberText()->text(), std::to_string(n));
            const char* expected = n < c.current ? "Completed" : n == c.current ? "Current" : "Locked";
            EXPECT_EQ(Kind(b), expected) << "stored " << c.stored << ", level " << n;
        }
        EXPECT_TRUE(Panel()->canvasGroup()->interactable());
        EXPECT_FALSE(_gameManager->IsComingFromGameScene()) << "cleared by the first slide-in";
    }
}

TEST_F(LevelListTest, PressingAnEarlierOrTheCurrentLevelEntersItAndLaterOnesDoNothing) {
    for (int level : {1, 3, 5, 6, 20}) {
        StartApp(true);
        LevelProgress::Save(kLongMode, 5);
        OpenFully(kLongMode);
        Button* button = Buttons()[level - 1]->GetComponent<Button>();
        if (level > 5) {
            EXPECT_EQ(button, nullptr) << "a later level is not a button";
            continue;
        }
        ASSERT_NE(button, nullptr);
        button->Press();
        EXPECT_EQ(_gameManager->LevelToEnter(), level);
        Seconds(0.5);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2) << "level " << level;
    }
}

TEST_F(LevelListTest, OpensSlidingInAndIsNotPressableUntilReady) {
    LevelProgress::Save(kLongMode, 5);
    ComeBackFromGame(kLongMode);
    ASSERT_TRUE(IsActive("Level Canvas"));
    RectTransform* content = Panel()->levelContentRect();
    EXPECT_LT(content->anchoredPosition().x, -1000);
    EXPECT_FALSE(Panel()->canvasGroup()->interactable());
    EXPECT_LT(Buttons().size(), 20u) << "buttons appear one after another";
    Seconds(0.6);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_TRUE(Panel()->canvasGroup()->interactable());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Levels Title")->anchoredPosition().y, -30);
}

TEST_F(LevelListTest, BackWhileButtonsAreStillAppearingStopsThemAndReopeningBuildsTheListAgain) {
    LevelProgress::Save(kLongMode, 5);
    ComeBackFromGame(kLongMode);
    Frames(3);
    const std::size_t spawned = Buttons().size();
    ASSERT_GT(spawned, 0u);
    ASSERT_LT(spawned, 20u);
    Panel()->OnBackButtonClicked();
    EXPECT_FALSE(Panel()->canvasGroup()->interactable());
    Seconds(0.4);  // the spawning finishes during the slide-out: the panel stays unpressable
    EXPECT_FALSE(Panel()->canvasGroup()->interactable());
    Seconds(0.5);
    EXPECT_FALSE(IsActive("Level Canvas"));
    Frames(1);
    EXPECT_TRUE(Buttons().empty()) << "the buttons go with the closing";
    ASSERT_NE(Panel()->levelContentRect(), nullptr) << "their container stays";

    // Opened again in the same stay in the menu: a full, fresh list.
    Find("Level Canvas")->SetActive(true);
    Seconds(1.5);
    EXPECT_EQ(Buttons().size(), 20u);
    EXPECT_EQ(Kind(Buttons()[4]), "Current");
    EXPECT_TRUE(Panel()->canvasGroup()->interactable());
}

// A short list is pressable before its slide-in ends; leaving then must still clear the flag,
// or the next arrival in the menu (Home on the won screen) would open the list again.
TEST_F(LevelListTest, LeavingBeforeTheSlideInEndsStillClearsTheComingBackFlag) {
    for (bool pressLevel : {false, true}) {
        StartApp(true);
        _gameManager->ArrayOfGameThemes()[2]->arrayOfAssetLevels.resize(3);
        ComeBackFromGame(2);
        Seconds(0.2);  // three buttons spawned, the slide still running
        ASSERT_TRUE(Panel()->canvasGroup()->interactable());
        if (pressLevel)
            Panel()->OnLevelButtonClicked(1);
        else
            Panel()->OnBackButtonClicked();
        EXPECT_FALSE(_gameManager->IsComingFromGameScene()) << (pressLevel ? "level" : "back");
    }
}

TEST_F(LevelListTest, AModeWithoutLevelsShowsItsNoteAndNothingToEnter) {
    ComeBackFromGame(kEmptyMode);
    Seconds(1.5);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(IsActive("Empty Note"));
    EXPECT_TRUE(Panel()->canvasGroup()->interactable()) << "Back still works";
    Panel()->OnBackButtonClicked();
    Seconds(1);
    EXPECT_FALSE(IsActive("Level Canvas"));
}

TEST_F(LevelListTest, StartingTheMenuAnyOtherWayShowsTheHomeScreenAlone) {
    EnterMenu();
    Seconds(1);
    EXPECT_FALSE(IsActive("Level Canvas"));
    EXPECT_FALSE(IsActive("Skin Canvas"));
    EXPECT_TRUE(IsActive("Home Screen"));
}

}  // namespace
}  // namespace hl::test
