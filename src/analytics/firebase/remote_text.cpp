/*
 * Reads remote text as a whole number, a decimal or a truth value, and gives no value unless the
 * entire text fits. Both number readers trim blanks, normalise the sign and convert with
 * std::from_chars, which ignores the locale; the truth reader compares whole words and does not
 * trim.
 */
#include "analytics/firebase/remote_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace game {
namespace {

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::int64_t> ParseInvariantInt64(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses a lone sign, a second sign as in "+-5", and separators as in "1,000".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The minus goes back on before converting because the lowest value, -9223372036854775808, has
    // no positive 64-bit counterpart. A plus is left off since from_chars does not take one.
    const std::string signedText = (negative ? "-" : "") + std::string(text);
    std::int64_t value = 0;
    const auto [end, failed] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    if (failed != std::errc() || end != signedText.data() + signedText.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseInvariantDouble(std::string_view text) {
    text = Trim(text);
    std::string plain;
    bool seenPoint = false, seenExponent = false, seenDigit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Commas are dropped from the copy: "1,000.5" becomes "1000.5", while "1.5,0" is refused.
        if (c == ',') {
            // Group separators only in the whole part, between digits.
            if (seenPoint || seenExponent || !seenDigit) return std::nullopt;
            continue;
        }
        if (c == '.') seenPoint = true;
        if (c == 'e' || c == 'E') seenExponent = true;
        if (c >= '0' && c <= '9') seenDigit = true;
        plain += c;
    }
    if (plain.empty()) return std::nullopt;
    const char* begin = plain.data();
    if (*begin == '+') ++begin;
    double value = 0.0;
    const auto [end, failed] = std::from_chars(begin, plain.data() + plain.size(), value);
    // Conversion stops at the first character that does not fit, so "1.2.3" ends early and is
    // refused here.
    if (failed != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseRemoteBool(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (lower == yes) return true;
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
        if (lower == no) return false;
    return std::nullopt;
}

}  // namespace game
