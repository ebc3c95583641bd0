/*
 * Tests how settings are layered and shown: a JSON file supplies keys, values and types,
 * environment variables override the file, and the command line overrides both. Load runs all
 * three steps, while LoadFile and Override are also tested alone. Other tests check that secret
 * values stay out of descriptions and logs, that broken files are refused with the place of the
 * fault, and that the shipped file holds the expected defaults. Log messages are captured through
 * the shared sink, which each capturing test resets before its local storage goes away.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace hl {
namespace {

// Sets an environment variable for the scope of one test.
class ScopedEnv {
public:
    // The last argument makes setenv replace a value that is already there.
    ScopedEnv(std::string name, const std::string& value) : _name(std::move(name)) {
        setenv(_name.c_str(), value.c_str(), 1);
    }
    // Removes the variable instead of restoring an earlier value, so the names used should be ones
    // nothing else sets.
    ~ScopedEnv() { unsetenv(_name.c_str()); }

private:
    std::string _name;
};

// The type of a value here fixes what an override may be: t.bad_int is a number, so text is
// refused for it. The secret list marks keys whose values must be masked, one a string and one a
// number.
constexpr const char* _constTestSettings = R"({
  "_comment": "test settings",
  "values": {
    "t.file_only": 1, "t.env": 1, "t.both": 1, "t.dash-key": "file",
    "t.rate": 0.5, "t.flag": false, "t.bad_int": 7,
    "s.pass": "hunter2hunter2xx", "s.pin": 1234
  },
  "secret": ["s.pass", "s.pin"]
})";

TEST(SettingsTest, CommandLineWinsOverEnvironmentWhichWinsOverFile) {
    test::TempFolder folder;
    const auto file = folder / "settings.json";
    test::WriteFile(file, _constTestSettings);
    ScopedEnv env("HIVELARK_T_ENV", "2");
    ScopedEnv both("HIVELARK_T_BOTH", "2");
    ScopedEnv dash("HIVELARK_T_DASH_KEY", "env");
    ScopedEnv rate("HIVELARK_T_RATE", "0.25");
    ScopedEnv badInt("HIVELARK_T_BAD_INT", "seven");
    // Covers both spellings, --set followed by a separate key=value and the joined
    // --set=key=value, where only the first = after the option belongs to the option. The
    // unrelated --headless must not make Load fail.
    const char* argv[] = {"hivelark", "--set", "t.both=3", "--set=t.flag=true", "--headless"};

    Settings settings;
    // Succeeds although HIVELARK_T_BAD_INT holds a word: a refused environment value leaves the
    // file's value in force. A malformed command-line value does make Load return false, as the
    // next test shows.
    ASSERT_TRUE(settings.Load(file, 5, argv));
    EXPECT_EQ(settings.GetInt("t.file_only"), 1);
    EXPECT_EQ(settings.GetInt("t.env"), 2);
    EXPECT_EQ(settings.GetInt("t.both"), 3);
    EXPECT_EQ(settings.GetString("t.dash-key"), "env");
    EXPECT_FLOAT_EQ(settings.GetFloat("t.rate"), 0.25f);
    EXPECT_TRUE(settings.GetBool("t.flag"));
    EXPECT_EQ(settings.GetInt("t.bad_int"), 7) << "an override of the wrong type is refused";
    EXPECT_EQ(settings.GetInt("missing", 9), 9);
    // The name is the prefix HIVELARK_ and the key in capitals, with dots turned into underscores;
    // t.dash-key above shows the same for dashes.
    EXPECT_EQ(Settings::EnvironmentName("frame.target_rate"), "HIVELARK_FRAME_TARGET_RATE");
}

TEST(SettingsTest, SecretsAreNeverPrinted) {
    test::TempFolder folder;
    const auto file = folder / "settings.json";
    test::WriteFile(file, _constTestSettings);
    std::string logged;
    Log::SetSink(
        [&](LogLevel, std::string_view message) { logged += std::string(message) + "\n"; });
    const char* argv[] = {"hivelark", "--set", "s.pin=leakedpin9", "--set",
                          "s.pass=newsecret16bytes"};

    Settings settings;
    EXPECT_FALSE(settings.Load(file, 5, argv)) << "the malformed pin is reported";
    Log::SetSink(nullptr);
    EXPECT_EQ(settings.GetString("s.pass"), "newsecret16bytes");
    EXPECT_EQ(settings.GetInt("s.pin"), 1234);
    const std::string description = settings.Describe();
    EXPECT_NE(description.find("s.pass = ***"), std::string::npos) << description;
    EXPECT_NE(description.find("s.pin = ***"), std::string::npos) << description;
    EXPECT_NE(description.find("t.dash-key = \"file\""), std::string::npos) << description;
    // Looks for fragments rather than whole values, so a partly masked secret would also be
    // caught. The list covers values from the file and from the command line, including the
    // refused one, which could slip out through its error message.
    for (const char* secret : {"hunter2", "newsecret", "1234", "leakedpin"}) {
        EXPECT_EQ(description.find(secret), std::string::npos) << secret;
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
}

TEST(SettingsTest, UnreadableFileIsReported) {
    test::TempFolder folder;
    test::WriteFile(folder / "broken.json", "{\"values\": {");
    Settings settings;
    EXPECT_FALSE(settings.LoadFile(folder / "broken.json"));
    EXPECT_FALSE(settings.LoadFile(folder / "missing.json"));
    EXPECT_FALSE(settings.Has("store.flavour"));
}

// Syntax and number faults are located by line and column, both counted from 1: in the first text
// the number 1e400 starts at column 18. Values of an unsupported shape are located by the name of
// their key.
TEST(SettingsTest, BrokenFilesAreRefusedWithThePlaceAndNeverAbort) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"values": {"a": 1e400}})", "line 1, column 18"},
        {"{\n  \"values\": {\"a\": }\n}", "line 2, column 19"},
        {R"({"values": {"a": [1]}})", "\"a\""},
        {R"({"values": 3})", "\"values\""},
    };
    for (const auto& [text, place] : cases) {
        SCOPED_TRACE(text);
        test::TempFolder folder;
        test::WriteFile(folder / "settings.json", text);
        std::vector<std::string> errors;
        Log::SetSink([&](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
        Settings settings;
        EXPECT_FALSE(settings.LoadFile(folder / "settings.json"));
        Log::SetSink(nullptr);
        // Must hold before errors[0] is read below.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("settings.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(place), std::string::npos) << errors[0];
    }
}

TEST(SettingsTest, TextThatIsNotUtf8IsShownWithReplacementCharacters) {
    test::TempFolder folder;
    test::WriteFile(folder / "settings.json", _constTestSettings);
    Settings settings;
    settings.LoadFile(folder / "settings.json");
    // Neither byte can occur in UTF-8, so each becomes one U+FFFD, the bytes EF BF BD, and the
    // description shows two of them.
    ASSERT_TRUE(settings.Override("t.dash-key", "\xff\xfe", Settings::Source::CommandLine));
    EXPECT_NE(settings.Describe().find("t.dash-key = \"\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos)
        << settings.Describe();
}

// Repeats the shipped values as literals, so changing a default in the content means changing it
// here too.
TEST(SettingsTest, ShippedSettingsHoldTheBuildDefaults) {
    Settings settings;
    ASSERT_TRUE(
        settings.LoadFile(std::filesystem::path(HIVELARK_DEFAULT_CONTENT_DIR) / "settings.json"));
    EXPECT_EQ(settings.GetString("store.flavour", "x"), "") << "the published-store asset decides";
    EXPECT_EQ(settings.GetString("prefs.passphrase_progress"), "Gv5#tRn8Yq2&hLw3");
    EXPECT_EQ(settings.GetString("prefs.passphrase_skin"), "Nu4&Rc7=Sx5~Hk8^");
    EXPECT_EQ(settings.GetString("prefs.passphrase_rated"), "Ko3+Vu7#Ra5=Mi2&");
    EXPECT_EQ(settings.GetString("analytics.passphrase"), "Fe8~Ls4!Gn6^Cw1*");
    for (const char* key : {"prefs.passphrase_progress", "prefs.passphrase_skin",
                            "prefs.passphrase_rated", "analytics.passphrase"}) {
        // The mark is what makes Describe print stars in place of the value.
        EXPECT_TRUE(settings.IsSecret(key)) << key;
    }
    EXPECT_EQ(settings.GetString("analytics.server_url", "x"), "");
    EXPECT_EQ(settings.GetString("review.server_url", "x"), "");
    EXPECT_EQ(settings.GetInt("window.width"), 540);
    EXPECT_EQ(settings.GetInt("window.height"), 960);
    EXPECT_EQ(settings.GetInt("frame.target_rate"), 60);
    // Starts at a level other than the expected one, so Info can only come from the parsed
    // setting.
    LogLevel level = LogLevel::Error;
    EXPECT_TRUE(Log::ParseLevel(settings.GetString("log.level"), level));
    EXPECT_EQ(level, LogLevel::Info);
}

}  // namespace
}  // namespace hl
