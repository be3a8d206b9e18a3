/*
 * Defines the ad layer's enums and, for each of them, a table that pairs the enumerators with
 * their text. The enums live in the ads namespace, while the tables specialize game::EnumTable,
 * which gives generic code one place to find names by type. The two halves are written by hand and
 * do not derive from each other, so a new or renamed enumerator has to be changed in both.
 */
#pragma once

#include <cstdint>

#include "foundation/util/enum_table.h"

// The vocabulary of the ads layer. The names are also output text: analytics writes a format's name as the value
// of "ad_format", and the unit-id JSON keys its lists by format name, so each name is spelt exactly as here.

namespace game::TrevikGames::TrevikAds {

// None doubles as the answer for a missing request: AdInfoArgs::Format returns it when the record
// has no Request.
enum class AdFormat : int32_t {
    None = 0,
    Banner = 1,
    OpenAd = 2,
    Native = 3,
    Interstitial = 4,
    Rewarded = 5,
    InterstitialReward = 6,
    Mrec = 7,
    NativeOverlay = 8,
    InGameDisplayAd = 9,
    SideBySideAd = 10,
};

/// 1, 2 and 4 are not defined.
enum class AdsNetwork : int32_t { None = 0, Admob = 3, Max = 5 };

enum class BannerSize : int32_t { Adaptive = 0, Banner = 1, IABBanner = 2, MediumRectangle = 3, Leaderboard = 4 };

// Has the same names and numbers as AdViewPosition but is a separate type. Scoped enums do not
// convert into each other, so passing one for the other needs a cast, which keeps its meaning
// while both lists stay equal.
enum class BannerPosition : int32_t {
    Bottom = 0,
    Top = 1,
    Center = 2,
    BottomLeft = 3,
    BottomRight = 4,
    TopLeft = 5,
    TopRight = 6,
};

/// Screen position of the native-overlay and MREC views.
enum class AdViewPosition : int32_t {
    Bottom = 0,
    Top = 1,
    Center = 2,
    BottomLeft = 3,
    BottomRight = 4,
    TopLeft = 5,
    TopRight = 6,
};

}  // namespace game::TrevikGames::TrevikAds

namespace game {

// The specializations stand in game because C++ requires a namespace that encloses the primary
// template. They must also be visible before the first use that would instantiate the table for
// that enum.
template <>
struct EnumTable<TrevikGames::TrevikAds::AdFormat> {
    using E = TrevikGames::TrevikAds::AdFormat;
    static constexpr EnumEntry<E> kEntries[] = {
        {"None", E::None},
        {"Banner", E::Banner},
        {"OpenAd", E::OpenAd},
        {"Native", E::Native},
        {"Interstitial", E::Interstitial},
        {"Rewarded", E::Rewarded},
        {"InterstitialReward", E::InterstitialReward},
        {"Mrec", E::Mrec},
        {"NativeOverlay", E::NativeOverlay},
        {"InGameDisplayAd", E::InGameDisplayAd},
        {"SideBySideAd", E::SideBySideAd},
    };
};

template <>
struct EnumTable<TrevikGames::TrevikAds::AdsNetwork> {
    using E = TrevikGames::TrevikAds::AdsNetwork;
    // The row index is not the enum's number here: Max is the third row (index 2) but has the
    // value 5, so find a row by comparing values.
    static constexpr EnumEntry<E> kEntries[] = {{"None", E::None}, {"Admob", E::Admob}, {"Max", E::Max}};
};

template <>
struct EnumTable<TrevikGames::TrevikAds::BannerSize> {
    using E = TrevikGames::TrevikAds::BannerSize;
    static constexpr EnumEntry<E> kEntries[] = {
        {"Adaptive", E::Adaptive},       {"Banner", E::Banner},
        {"IABBanner", E::IABBanner},     {"MediumRectangle", E::MediumRectangle},
        {"Leaderboard", E::Leaderboard},
    };
};

template <>
struct EnumTable<TrevikGames::TrevikAds::BannerPosition> {
    using E = TrevikGames::TrevikAds::BannerPosition;
    static constexpr EnumEntry<E> kEntries[] = {
        {"Bottom", E::Bottom},           {"Top", E::Top},
        {"Center", E::Center},           {"BottomLeft", E::BottomLeft},
        {"BottomRight", E::BottomRight}, {"TopLeft", E::TopLeft},
        {"TopRight", E::TopRight},
    };
};

template <>
struct EnumTable<TrevikGames::TrevikAds::AdViewPosition> {
    using E = TrevikGames::TrevikAds::AdViewPosition;
    static constexpr EnumEntry<E> kEntries[] = {
        {"Bottom", E::Bottom},           {"Top", E::Top},
        {"Center", E::Center},           {"BottomLeft", E::BottomLeft},
        {"BottomRight", E::BottomRight}, {"TopLeft", E::TopLeft},
        {"TopRight", E::TopRight},
    };
};

}  // namespace game
