#pragma once

#include <span>
#include <string_view>
#include <type_traits>

namespace game {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

/// The names and values of an enumeration, in ascending value order, for the text and flag helpers. Specialise
/// it next to the enumeration:
///     template <> struct EnumTable<DebugModeFlag> {
///         static constexpr EnumEntry<DebugModeFlag> kEntries[] = {{"NotSet", DebugModeFlag::NotSet}, ...};
///     };
template <class E>
struct EnumTable;

template <class E>
concept HasEnumTable = std::is_enum_v<E> && requires { EnumTable<E>::kEntries; };

template <HasEnumTable E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
    return EnumTable<E>::kEntries;
}

/// The name of a defined value, or empty text.
template <HasEnumTable E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumEntries<E>())
        if (entry.value == value) return entry.name;
    return {};
}

template <HasEnumTable E>
constexpr bool IsDefined(E value) {
    return !EnumName(value).empty();
}

}  // namespace game
