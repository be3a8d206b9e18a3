/*
 * Turns raw configuration text into strings, integers, floats and booleans. A converter here that
 * cannot read the text returns false and leaves the caller's value untouched. The two text helpers
 * also serve the enum converter in the header.
 */
#include "foundation/config/config_converters.h"

#include "engine/text/format.h"

namespace game::TrevikGames::Core {

namespace detail {
std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // For " true " the first non-blank is at 1 and the last at 4, giving a length of 4. The second
    // search cannot fail, since a non-blank character was just found.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The loop indexes both views with one counter, so it relies on equal lengths.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, independent of the locale; other bytes must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
}  // namespace detail

bool StringConverter::TryConvert(const std::string& raw, std::string& value) const {
    value = raw;
    return true;
}

bool IntConverter::TryConvert(const std::string& raw, int32_t& value) const {
    const auto parsed = engine::ParseInt(raw);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

bool FloatConverter::TryConvert(const std::string& raw, float& value) const {
    const auto parsed = engine::ParseFloat(raw);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

bool BoolConverter::TryConvert(const std::string& raw, bool& value) const {
    const std::string_view text = detail::TrimBlanks(raw);
    if (detail::EqualsIgnoreCase(text, "true")) {
        value = true;
        return true;
    }
    if (detail::EqualsIgnoreCase(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

}  // namespace game::TrevikGames::Core
