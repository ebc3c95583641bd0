#pragma once
// Small shared enums of the game. The numeric values are stored in saved progress and named in
// content files, so their order never changes.
#include <array>

#include "engine/assets/ReflectFwd.h"

namespace hl {

enum class GameState { Idle, Running, Paused, Ended };
enum class GameMode { Combo, Couple, Wasp, Bomb, Crocodile, Spider, QueenBee, Beetle };
enum class GameTheme { Spring, Autumn };
enum class LevelType { WithWater, WithoutWater };
enum class BeeType { Normal, Queen, WASP };
enum class BeeAction { Chase, Move, Backup, Idle, BackToBeehive, Shoot, MoveSin };
enum class SpiderAction { Idle, Chase, Backup };
enum class DamageType { Hazard, Animal };
enum class HazardType { None, Blade, Laser, SpikeBall, Spike, Bomb };
enum class Skin { Doge, Panda, Frog, Bear, Zombie, Chick, Dog, Pig, Tiger, Cat };

// The name of a state, for diagnostics ("Idle", "Running", ...).
const char* ToString(GameState state);

// The number of game modes (entries of GameManager::ArrayOfGameThemes that the menus use).
constexpr int _constGameModeCount = 8;

template <>
struct EnumNames<GameState> {
    static constexpr std::array names{"Idle", "Running", "Paused", "Ended"};
};
template <>
struct EnumNames<GameMode> {
    static constexpr std::array names{"Combo",     "Couple", "Wasp",     "Bomb",
                                      "Crocodile", "Spider", "QueenBee", "Beetle"};
};
template <>
struct EnumNames<GameTheme> {
    static constexpr std::array names{"Spring", "Autumn"};
};
template <>
struct EnumNames<LevelType> {
    static constexpr std::array names{"WithWater", "WithoutWater"};
};
template <>
struct EnumNames<BeeType> {
    static constexpr std::array names{"Normal", "Queen", "WASP"};
};
template <>
struct EnumNames<BeeAction> {
    static constexpr std::array names{"Chase",         "Move",  "Backup", "Idle",
                                      "BackToBeehive", "Shoot", "MoveSin"};
};
template <>
struct EnumNames<SpiderAction> {
    static constexpr std::array names{"Idle", "Chase", "Backup"};
};
template <>
struct EnumNames<DamageType> {
    static constexpr std::array names{"Hazard", "Animal"};
};
template <>
struct EnumNames<HazardType> {
    static constexpr std::array names{"None", "Blade", "Laser", "SpikeBall", "Spike", "Bomb"};
};
template <>
struct EnumNames<Skin> {
    static constexpr std::array names{"Doge",  "Panda", "Frog", "Bear",  "Zombie",
                                      "Chick", "Dog",   "Pig",  "Tiger", "Cat"};
};

}  // namespace hl
