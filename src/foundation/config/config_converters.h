#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/config/config_source.h"
#include "foundation/util/enum_table.h"

namespace game::TrevikGames::Core {

/// Any text, unchanged.
class StringConverter final : public IConfigConverter<std::string> {
public:
    bool TryConvert(const std::string& raw, std::string& value) const override;
};

/// Decimal digits with an optional sign and blanks around them; no separators, point or exponent.
class IntConverter final : public IConfigConverter<int32_t> {
public:
    bool TryConvert(const std::string& raw, int32_t& value) const override;
};

/// Sign, digits, commas between thousands, a point, an exponent; blanks around. Never the device's language.
class FloatConverter final : public IConfigConverter<float> {
public:
    bool TryConvert(const std::string& raw, float& value) const override;
};

/// "true" or "false" in any letter case, blanks around; "1", "0" and "yes" fail.
class BoolConverter final : public IConfigConverter<bool> {
public:
    bool TryConvert(const std::string& raw, bool& value) const override;
};

namespace detail {
std::string_view TrimBlanks(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
}  // namespace detail

/// An enumerator name (letter case ignored), names joined by commas (their values combined), or a decimal integer
/// (taken as that value even when no enumerator has it).
template <HasEnumTable E>
class EnumConverter final : public IConfigConverter<E> {
public:
    bool TryConvert(const std::string& raw, E& value) const override {
        using U = std::underlying_type_t<E>;
        const std::string_view text = detail::TrimBlanks(raw);
        if (text.empty()) return false;
        int32_t number = 0;
        if (IntConverter{}.TryConvert(std::string(text), number)) {
            value = static_cast<E>(static_cast<U>(number));
            return true;
        }
        U combined = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            if (comma == std::string_view::npos) comma = text.size();
            const std::string_view part = detail::TrimBlanks(text.substr(start, comma - start));
            bool found = false;
            for (const auto& entry : EnumEntries<E>()) {
                if (detail::EqualsIgnoreCase(entry.name, part)) {
                    combined = static_cast<U>(combined | static_cast<U>(entry.value));
                    found = true;
                    break;
                }
            }
            if (!found) return false;
            start = comma + 1;
        }
        value = static_cast<E>(combined);
        return true;
    }
};

}  // namespace game::TrevikGames::Core
