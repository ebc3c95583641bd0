// The chosen skin: Doge on a first start, stored encrypted under "val.char", announced with
// OnSkinChanged, read back on the next start and handed to the game scene's pets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "game/core/AESEncryption.h"
#include "game/core/EncryptedPreferences.h"
#include "game/core/GameSeams.h"
#include "game/ui/Characters.h"
#include "game/ui/SkinManager.h"

namespace hl {
namespace {

// These tests follow the chosen skin from the manager to the encrypted preference, the change
// event and the GameSeams::chosenSkin hook, and back again after a simulated restart. Each test
// works on a preferences file in a temporary folder of its own. A restart is a reset of engine and
// seams followed by StartApp, with the file left in place so that the stored value carries over.
// The fixture counts announcements through a subscription that has to keep working across such a
// reset. The last test checks the picture table by itself.
class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        GameSeams::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-skins-XXXXXX");
        // mkdtemp replaces the trailing X characters in place, so it needs the writable buffer,
        // and pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        // Opened before the clearing below, so that DeleteAll works on the temporary file.
        ASSERT_TRUE(Preferences::Instance().Open(File()));
        Preferences::Instance().DeleteAll();
        _changes = SkinManager::OnSkinChanged.Subscribe([this] { _changeCount++; });
    }
    void TearDown() override {
        // The callback captures the fixture, so it is disconnected before anything else is torn
        // down.
        _changes.Reset();
        ResetEngineState();
        GameSeams::Reset();
        Preferences::Instance().DeleteAll();
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(_folder, ignored);
    }
    std::filesystem::path File() const { return _folder / "preferences.json"; }

    // A start of the app: a new manager, started.
    static SkinManager* StartApp() {
        SkinManager* manager = GameObject::Create("SkinManager")->AddComponent<SkinManager>();
        RunEngineFrame(1.0 / 60);
        return manager;
    }

    std::filesystem::path _folder;
    Subscription _changes;
    int _changeCount = 0;
};

TEST_F(SkinsTest, FirstStartIsDogeAndAnnouncesItOnce) {
    SkinManager* manager = StartApp();
    EXPECT_EQ(manager->Skin(), Skin::Doge);
    EXPECT_EQ(_changeCount, 1);
    // The default skin is announced but not written; only a choice creates the key.
    EXPECT_FALSE(Preferences::Instance().HasKey("val.char"));
    ASSERT_TRUE(GameSeams::chosenSkin);
    EXPECT_EQ(GameSeams::chosenSkin(), Skin::Doge);

    // A second copy (the boot scene loaded again) gives way to the first.
    Ref<GameObject> copy = GameObject::Create("SkinManager copy");
    copy->AddComponent<SkinManager>();
    RunEngineFrame(1.0 / 60);
    // The handle has gone null, so the whole object was destroyed and not just its component.
    EXPECT_FALSE(copy);
    EXPECT_EQ(SkinManager::Instance(), manager);
    EXPECT_EQ(_changeCount, 1);
}

TEST_F(SkinsTest, ChosenSkinIsStoredEncryptedAndComesBackOnTheNextStart) {
    SkinManager* manager = StartApp();
    manager->SaveCharacterNumber(static_cast<int>(Skin::Tiger));
    EXPECT_EQ(manager->Skin(), Skin::Tiger);
    EXPECT_EQ(manager->GetSkinNumber(), 8);
    // One announcement from the start and one from the choice.
    EXPECT_EQ(_changeCount, 2);
    EXPECT_EQ(GameSeams::chosenSkin(), Skin::Tiger);

    // On disk: one AES block in Base64, not the number in the clear.
    Preferences fromDisk;
    // A second Preferences object reads the file itself, which proves the value has reached the
    // disk and not only memory.
    ASSERT_TRUE(fromDisk.Open(File()));
    const std::string stored = fromDisk.GetString("val.char");
    // 16 bytes in Base64 take 4 characters for each started group of 3 bytes: 6 groups, 24
    // characters.
    EXPECT_EQ(stored.size(), 24u);
    EXPECT_NE(stored, "8");
    // Only the first character is compared. A failed decryption becomes an empty string, which
    // fails the comparison without throwing.
    EXPECT_EQ(AESEncryption::AesDecrypt(stored, EncryptedPreferences::SkinPassphrase())
                  .value_or("")
                  .substr(0, 1),
              "8");

    // Leaving the app and starting it again.
    ResetEngineState();
    GameSeams::Reset();
    _changeCount = 0;
    SkinManager* next = StartApp();
    EXPECT_EQ(next->Skin(), Skin::Tiger);
    EXPECT_EQ(_changeCount, 1);
    EXPECT_EQ(GameSeams::chosenSkin(), Skin::Tiger);

    // Choosing the same skin again still announces it.
    next->SaveCharacterNumber(8);
    EXPECT_EQ(_changeCount, 2);
}

TEST_F(SkinsTest, ANumberThatNamesNoSkinIsRefusedAndADamagedValueReadsAsDoge) {
    SkinManager* manager = StartApp();
    // Valid numbers run from 0 to 9, so 10 is the first one past the end. The refusal must leave
    // both the skin and the file untouched.
    manager->SaveCharacterNumber(10);
    EXPECT_EQ(manager->Skin(), Skin::Doge);
    EXPECT_FALSE(Preferences::Instance().HasKey("val.char"));

    // Written around the manager but with the right passphrase, so it is the range of the number
    // that has to be caught on loading.
    SaveSystem::SaveValue(4711, "val.char", EncryptedPreferences::SkinPassphrase());
    EXPECT_EQ(manager->LoadCharacterNumber(), 0);
}

TEST_F(SkinsTest, ShippedPicturesHaveEverySlotForEverySkin) {
    std::string error;
    CharactersPtr characters = Characters::Load("skins/characters.json", &error);
    ASSERT_NE(characters, nullptr) << error;
    EXPECT_EQ(Characters::Load("skins/characters.json"), characters);  // one asset
    for (int skin = 0; skin < 10; ++skin) {
        const auto& sprites = characters->SpritesOf(static_cast<Skin>(skin));
        ASSERT_EQ(sprites.size(), 8u) << skin;
        for (const SpritePtr& sprite : sprites) EXPECT_NE(sprite, nullptr);
    }
    // Slots run from 0 to 7. One past the last slot or the last skin gives null instead of reading
    // outside the table.
    EXPECT_EQ(characters->SpriteOf(Skin::Cat, 8), nullptr);
    EXPECT_EQ(characters->SpriteOf(static_cast<Skin>(10), 0), nullptr);
    // An empty list is refused, and the error text names the key at fault.
    EXPECT_EQ(Characters::FromJson({{"listOfCows", Json::array()}}, "x.json", &error), nullptr);
    EXPECT_NE(error.find("listOfCows"), std::string::npos);
}

}  // namespace
}  // namespace hl
