// Hint picture names from level names: the theme comes from the prefix, the rest from the
// second or third piece; names that name no picture give none (and so no load).
#include <gtest/gtest.h>

#include "game/assist/HintSystemModel.h"

namespace hl {
namespace {

struct NameCase {
    const char* level;
    const char* picture;  // "" for none
};

const NameCase kNames[] = {
    {"s_level7", "Spring_Level7"},    {"S_LEVEL7", "Spring_Level7"},  {"IL_Level12", "Couple_Level12"},
    {"W_Level_3", "Winter_3"},        {"X_Level1", ""},               {"A_Level2", "Autumn_Level2"},
    {"C_Level21", "Castle_Level21"},  {"S_LeVeL_x_y", "Spring_x"},    {"SLevel7", ""},
    {"", ""},                         {"S_", ""},                     {"_Level1", ""},
    {"S_Level_", ""},                 {"S__Level4", "Spring_Level4"}, {"il_level1", "Couple_Level1"},
};

TEST(HintNaming, LevelNamesGiveTheirPictureOrNone) {
    for (const NameCase& c : kNames) {
        std::optional<std::string> theme = HintSystemModel::LevelThemeOf(c.level);
        EXPECT_EQ(theme.value_or(""), c.picture) << "level name \"" << c.level << "\"";
        std::string address = HintSystemModel::HintAddressOf(theme);
        EXPECT_EQ(address, *c.picture ? std::string("Assets/UI/Hints/") + c.picture + ".png" : "") << c.level;
    }
}

TEST(HintNaming, CatalogueAddressesLiveInTheHintsFolder) {
    EXPECT_EQ(HintSystemModel::ContentAddressOf("Assets/UI/Hints/Spring_Level7.png"), "hints/Spring_Level7.png");
    EXPECT_EQ(HintSystemModel::ContentAddressOf(""), "");
    EXPECT_EQ(HintSystemModel::ContentAddressOf("levels/combo/S_Level1.json"), "");
}

}  // namespace
}  // namespace hl
