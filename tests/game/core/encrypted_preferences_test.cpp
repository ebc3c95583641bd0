/*
 * Checks that single integers survive being saved encrypted in the preference store, and what is
 * read when they do not. A value goes from SaveSystem::SaveValue through AES and Base64 into
 * Preferences as text under a plain key; LoadValue takes the way back, keeps only the digits and
 * gives 1 when it can make no number of them. The store is shared by the whole process, so the
 * fixture must open it on a scratch file before a test saves anything. Where the openssl tool is
 * installed, it serves as an independent judge of the stored format.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/CryptoUtil.h"
#include "engine/platform/Preferences.h"
#include "game/core/EncryptedPreferences.h"

namespace hl {
namespace {

// The loop variable is unsigned so that a byte of 0x80 or more is not sign-extended into eight
// digits. The buffer holds two digits and the terminator; 0x0e gives "0e".
std::string Hex(std::string_view bytes) {
    std::string hex;
    char digits[3];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

// Output of a shell command that is built only from fixed texts and hex digits.
std::string RunCommand(const std::string& command) {
    // A pipe that cannot be opened leaves the output empty, so the caller's comparison fails
    // instead of the helper. Bytes are appended by count, which keeps padding and zero bytes
    // intact.
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        std::size_t count = 0;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
        pclose(pipe);
    }
    return output;
}

bool HasOpensslTool() {
    return std::system("openssl version >/dev/null 2>&1") == 0;
}

// The process-wide preference store, bound to a fresh file for each test.
class EncryptedPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and
        // _folder can be set only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "hivelark-test-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        ASSERT_TRUE(Preferences::Instance().Open(File()));
    }
    void TearDown() override {
        // The store outlives the test, so its values are dropped before the folder goes. The error
        // code overload keeps a failed removal from throwing.
        Preferences::Instance().DeleteAll();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    std::filesystem::path File() const { return _folder / "preferences.json"; }

    std::filesystem::path _folder;
};

TEST_F(EncryptedPreferencesTest, PassphrasesComeFromTheSettings) {
    EXPECT_EQ(EncryptedPreferences::ProgressPassphrase(), "Gv5#tRn8Yq2&hLw3");
    EXPECT_EQ(EncryptedPreferences::SkinPassphrase(), "Nu4&Rc7=Sx5~Hk8^");
    EXPECT_EQ(EncryptedPreferences::RatedPassphrase(), "Ko3+Vu7#Ra5=Mi2&");
    EXPECT_EQ(EncryptedPreferences::ProgressKey(0), "comboVal");
    EXPECT_EQ(EncryptedPreferences::ProgressKey(7), "beetleVal");
    EXPECT_EQ(EncryptedPreferences::ProgressKey(8), "");
}

TEST_F(EncryptedPreferencesTest, SavedValuesReadBackAreOneBlockAndReachTheDiskAtOnce) {
    const std::string passphrase = EncryptedPreferences::ProgressPassphrase();
    for (int value : {1, 750, 0, 12, 99, INT_MAX}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(SaveSystem::SaveValue(value, "comboVal", passphrase));
        EXPECT_TRUE(SaveSystem::IsThisGameHasGameSave("comboVal"));
        EXPECT_EQ(SaveSystem::LoadValue("comboVal", passphrase), value);
        const std::string stored = Preferences::Instance().GetString("comboVal");
        // One 16-byte block becomes 24 Base64 characters. INT_MAX has ten digits, so even the
        // longest value leaves room for padding within one block.
        EXPECT_EQ(stored.size(), 24u) << stored;

        // A second store object opened on the same file sees only what has been written out, so
        // this fails if saving leaves the value in memory.
        Preferences fromDisk;
        ASSERT_TRUE(fromDisk.Open(File()));
        EXPECT_EQ(fromDisk.GetString("comboVal"), stored);
    }
    ASSERT_TRUE(SaveSystem::SaveValue(5, "val.char", EncryptedPreferences::SkinPassphrase()));
    ASSERT_TRUE(SaveSystem::SaveValue(6, "val.char", EncryptedPreferences::SkinPassphrase()));
    EXPECT_EQ(SaveSystem::LoadValue("val.char", EncryptedPreferences::SkinPassphrase()), 6);
}

TEST_F(EncryptedPreferencesTest, MatchesTheOpensslCommandLineTool) {
    if (!HasOpensslTool()) GTEST_SKIP() << "openssl command line tool not installed";
    const std::string passphrase = EncryptedPreferences::RatedPassphrase();
    // The passphrase's 16 bytes are the AES-128 key itself, with no derivation or salt, so the
    // tool gets them as 32 hex digits through -K. Hex also keeps the passphrase's special
    // characters away from the shell.
    const std::string key = Hex(passphrase);
    const std::string theirs =
        RunCommand("printf '%s' 12 | openssl enc -aes-128-ecb -K " + key + " -base64");
    ASSERT_TRUE(SaveSystem::SaveValue(12, "@1rate@2", passphrase));
    const std::string ours = Preferences::Instance().GetString("@1rate@2");
    EXPECT_EQ(ours + "\n", theirs);

    // The tool decrypts our text, keeping the padding, to "12" and fourteen bytes of 14.
    const std::string plain = RunCommand(
        "printf '%s\\n' '" + ours + "' | openssl enc -d -aes-128-ecb -nopad -base64 -K " + key);
    EXPECT_EQ(plain, "12" + std::string(14, '\x0e'));
    // AesDecrypt leaves the padding on. LoadValue can still read 12, because padding bytes run
    // from 1 to 16 and none of those is a digit character.
    EXPECT_EQ(AESEncryption::AesDecrypt(ours, passphrase), plain);
}

TEST_F(EncryptedPreferencesTest, UnreadableValuesLoadAsOne) {
    const std::string passphrase = EncryptedPreferences::ProgressPassphrase();
    Preferences& store = Preferences::Instance();
    // Empty text encrypts to a full block of padding, which decrypts properly but holds no digit.
    const std::string paddingOnly =
        CryptoUtil::Base64Encode(*CryptoUtil::Aes128EcbEncrypt(std::string(), passphrase));
    // Eleven digits still fit one block, so only the size of the number is wrong: it exceeds
    // INT_MAX, 2147483647.
    const std::string tooLong = *AESEncryption::AesEncrypt("12345678901", passphrase);
    const std::string negative = *AESEncryption::AesEncrypt("-5", passphrase);
    const std::pair<const char*, std::string> cases[] = {
        {"padding only", paddingOnly},
        {"not Base64", "not*base64!!"},
        {"not whole blocks", CryptoUtil::Base64Encode("0123456789")},
        {"empty text", ""},
        {"number too large", tooLong},
    };
    for (const auto& [name, stored] : cases) {
        SCOPED_TRACE(name);
        store.SetString("comboVal", stored);
        EXPECT_EQ(SaveSystem::LoadValue("comboVal", passphrase), 1);
        EXPECT_EQ(store.GetString("comboVal"), stored) << "nothing is written back";
    }
    store.SetString("comboVal", negative);
    EXPECT_EQ(SaveSystem::LoadValue("comboVal", passphrase), 5) << "only digits are kept";

    // A missing key also loads as 1, so only IsThisGameHasGameSave tells it from a stored 1.
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("spiderVal"));
    EXPECT_EQ(SaveSystem::LoadValue("spiderVal", passphrase), 1);
}

TEST_F(EncryptedPreferencesTest, RefusesWhatCouldNotBeReadBack) {
    const std::string passphrase = EncryptedPreferences::ProgressPassphrase();
    EXPECT_FALSE(SaveSystem::SaveValue(-3, "comboVal", passphrase));
    // This passphrase has 9 bytes where AES-128 needs 16. Neither refused save may leave an entry
    // behind, which the next check confirms.
    EXPECT_FALSE(SaveSystem::SaveValue(3, "comboVal", "too short"));
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("comboVal"));
    EXPECT_FALSE(AESEncryption::AesEncrypt("", passphrase));
    EXPECT_FALSE(AESEncryption::AesDecrypt("", passphrase));

    // Another passphrase never fails loudly: it reads as 1 or as whatever digits come out.
    ASSERT_TRUE(SaveSystem::SaveValue(42, "comboVal", passphrase));
    const int wrong = SaveSystem::LoadValue("comboVal", EncryptedPreferences::SkinPassphrase());
    EXPECT_GE(wrong, 0);
}

}  // namespace
}  // namespace hl
