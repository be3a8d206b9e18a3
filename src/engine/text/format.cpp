#include "engine/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The blanks a number may carry around it: space, tab, line feed, vertical tab, form feed, carriage return.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

// Inserts a comma every three digits of the whole part of a number text such as "-1234567.89".
void InsertGroups(std::string& text) {
    const size_t begin = text.starts_with('-') ? 1 : 0;
    size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    for (size_t at = end; at > begin + 3; at -= 3)
        text.insert(at - 3, 1, ',');
}

}  // namespace

int RoundToInt(float value) {
    if (std::isnan(value)) return 0;
    double whole = std::round(static_cast<double>(value));  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5f) whole = 2.0 * std::round(value / 2.0);
    whole = std::clamp(whole, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return static_cast<int>(whole);
}

std::string Fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 15);
    // 25 digits past the kept ones: a double next to a half has at most about 17 nines or zeros after it, so the
    // first cut digit below tells an exact half (or more) from less without being rounded itself.
    char buffer[400];  // 1e308 with 40 decimals needs 350
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals + 25);
    const std::string_view all(buffer, result.ptr);
    const size_t point = all.find('.');
    std::string text(all.substr(0, decimals > 0 ? point + 1 + decimals : point));
    if (all[point + 1 + decimals] >= '5') {
        size_t at = text.size();
        while (at > 0) {
            --at;
            if (text[at] == '.') continue;
            if (text[at] != '9') {
                ++text[at];
                break;
            }
            text[at] = '0';
            if (at == 0) text.insert(0, 1, '1');
        }
    }
    const bool zero = std::ranges::all_of(text, [](char c) { return c == '0' || c == '.'; });
    if (value < 0 && !zero) text.insert(0, 1, '-');
    return text;
}

std::string Grouped(std::int64_t value) {
    std::string text = std::to_string(value);
    InsertGroups(text);
    return text;
}

std::string Grouped(double value, int decimals) {
    std::string text = Fixed(value, decimals);
    if (std::isfinite(value)) InsertGroups(text);
    return text;
}

std::string Padded(std::int64_t value, int digits) {
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
    std::string text = std::to_string(magnitude);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    if (value < 0) text.insert(0, 1, '-');
    return text;
}

std::string TimerText(double seconds) {
    const std::int64_t whole = seconds > 0 ? static_cast<std::int64_t>(std::min(seconds, 1e15)) : 0;
    return Padded(whole / 60, 2) + ":" + Padded(whole % 60, 2);
}

std::string ShortestText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty() || !std::ranges::all_of(text, IsDigit)) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;  // leading zeros are fine, more digits are not
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const float sign = negative ? -1.0f : 1.0f;
    if (EqualsIgnoreCase(text, "Infinity")) return sign * std::numeric_limits<float>::infinity();
    if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<float>::quiet_NaN();

    // Copy the accepted shape into a clean text for from_chars: digits with separators after the first digit, an
    // optional fraction, an optional exponent.
    std::string clean;
    size_t at = 0;
    int digits = 0;
    for (; at < text.size() && (IsDigit(text[at]) || (text[at] == ',' && digits > 0)); ++at)
        if (text[at] != ',') clean += text[at], ++digits;
    if (at < text.size() && text[at] == '.') {
        clean += text[at++];
        for (; at < text.size() && IsDigit(text[at]); ++at)
            clean += text[at], ++digits;
    }
    if (digits == 0) return std::nullopt;
    bool tinyExponent = false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        clean += text[at++];
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            tinyExponent = text[at] == '-', clean += text[at++];
        const size_t first = at;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            clean += text[at];
        if (at == first) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;

    float value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Past the float range: decide between infinity and zero, through a double when it holds the number.
        double wide = 0;
        const auto widened = std::from_chars(clean.data(), clean.data() + clean.size(), wide);
        const bool large = widened.ec == std::errc{} ? std::fabs(wide) > 1 : !tinyExponent;
        return sign * (large ? std::numeric_limits<float>::infinity() : 0.0f);
    }
    if (result.ec != std::errc{}) return std::nullopt;
    return sign * value;
}

}  // namespace engine
