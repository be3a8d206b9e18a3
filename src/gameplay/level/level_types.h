#pragma once

#include <cstdint>

#include "foundation/util/enum_table.h"

namespace game {

/// The phases of a level, in the order they run.
enum class E_Phase : int32_t { Notset = 0, Prepare = 1, Hide = 2, Angry = 3 };

/// The level screen's state. The level controller aliases it as `GameplayController::E_GameState`; JumpScare and
/// ReachDoor are declared and never entered.
enum class E_GameState : int32_t {
    Notset = 0,
    InitAsset = 1,
    SpotLight = 2,
    Playing = 3,
    Pause = 4,
    JumpScare = 5,
    ReachDoor = 6,
    Result = 7,
};

template <>
struct EnumTable<E_Phase> {
    static constexpr EnumEntry<E_Phase> kEntries[] = {
        {"Notset", E_Phase::Notset}, {"Prepare", E_Phase::Prepare}, {"Hide", E_Phase::Hide}, {"Angry", E_Phase::Angry}};
};
template <>
struct EnumTable<E_GameState> {
    static constexpr EnumEntry<E_GameState> kEntries[] = {
        {"Notset", E_GameState::Notset},       {"InitAsset", E_GameState::InitAsset},
        {"SpotLight", E_GameState::SpotLight}, {"Playing", E_GameState::Playing},
        {"Pause", E_GameState::Pause},         {"JumpScare", E_GameState::JumpScare},
        {"ReachDoor", E_GameState::ReachDoor}, {"Result", E_GameState::Result},
    };
};

}  // namespace game
