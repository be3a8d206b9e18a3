#pragma once

#include <cstdint>
#include <string>

#include "foundation/util/enum_table.h"

namespace game {

/// How a stage is won: reach the exit door (Hide), collect the keys (Collect), catch every crowd member (Hunter).
enum class E_Mode : int32_t { Hide = 0, Collect = 1, Hunter = 2 };
/// Hard shows the "Hard" intro and the hard-mode clock colour.
enum class E_Difficulty : int32_t { Normal = 0, Hard = 1 };

/// Pickup kinds, as flags: a stage's start items are a set of them. The item spawner aliases it as its own
/// `ItemsSpawner::E_ItemType`.
enum class E_ItemType : int32_t {
    None = 1,
    Hamburger = 2,
    Coca = 4,
    Radar = 8,
    SpecialAds = 16,
    SpecialNoAds = 32,
    SkinPiece = 64,
};
constexpr E_ItemType operator|(E_ItemType a, E_ItemType b) {
    return static_cast<E_ItemType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

template <>
struct EnumTable<E_Mode> {
    static constexpr EnumEntry<E_Mode> kEntries[] = {
        {"Hide", E_Mode::Hide}, {"Collect", E_Mode::Collect}, {"Hunter", E_Mode::Hunter}};
};
template <>
struct EnumTable<E_Difficulty> {
    static constexpr EnumEntry<E_Difficulty> kEntries[] = {{"Normal", E_Difficulty::Normal},
                                                           {"Hard", E_Difficulty::Hard}};
};
template <>
struct EnumTable<E_ItemType> {
    static constexpr EnumEntry<E_ItemType> kEntries[] = {
        {"None", E_ItemType::None},
        {"Hamburger", E_ItemType::Hamburger},
        {"Coca", E_ItemType::Coca},
        {"Radar", E_ItemType::Radar},
        {"SpecialAds", E_ItemType::SpecialAds},
        {"SpecialNoAds", E_ItemType::SpecialNoAds},
        {"SkinPiece", E_ItemType::SkinPiece},
    };
};

/// Stage objects that take control of the player on contact (jump pads, worm holes): the player is locked for
/// `Duration()` seconds.
class IStealControl {
public:
    virtual ~IStealControl() = default;
    virtual float Duration() const = 0;
};

/// Marks a stage object whose touch catches the player (the hunter).
class IDamaged {
public:
    virtual ~IDamaged() = default;
};

/// Stage objects with their own JSON data inside their placement record (exit door, key and item spawners). The
/// formats are the objects' own.
class ISetupData {
public:
    virtual ~ISetupData() = default;
    virtual void SetupData(const std::string& json) = 0;
    virtual std::string ExportData() = 0;
};

}  // namespace game
