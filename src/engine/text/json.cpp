/*
 * Parses JSON into nlohmann values, finds members by name and writes values back as text. Writing
 * walks the tree recursively: it lays out filled objects and arrays itself, formats floats on
 * their own path and leaves every other value to the library's dump.
 */
#include "engine/text/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Folds only A to Z; any other byte, such as those of accented letters, must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

void WriteNumber(double number, std::string& out) {
    // JSON has no NaN or infinity, so such a number reads back as null.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[40];
    // Casting a double beyond the float range is undefined, so test the range first.
    const bool fitsFloat = std::fabs(number) <= std::numeric_limits<float>::max();
    const float narrow = fitsFloat ? static_cast<float>(number) : 0.0f;
    // A number that began as a float is written with a float's digits: 0.1f widened to double
    // would otherwise print as 0.10000000149011612.
    const auto result = fitsFloat && narrow == number ? std::to_chars(buffer, buffer + sizeof buffer, narrow)
                                                      : std::to_chars(buffer, buffer + sizeof buffer, number);
    const std::string_view text(buffer, result.ptr);
    out += text;
    // Keeps the number a float when it is read again: 3 becomes "3.0", while "1e+20" stays as it
    // is.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void WriteScalar(const Json& value, std::string& out) {
    // With `replace`, invalid UTF-8 becomes U+FFFD; the default handler would throw.
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Write(const Json& value, int indent, int depth, std::string& out) {
    const auto newline = [&](int level) {
        // A negative indent writes everything on one line; 0 still breaks lines.
        if (indent < 0) return;
        out += '\n';
        out.append(size_t(indent) * level, ' ');
    };
    if (value.is_number_float()) {
        WriteNumber(value.get<double>(), out);
    } else if (value.is_object() && !value.empty()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            // Keys go through dump as well, to be quoted and escaped.
            WriteScalar(Json(key), out);
            out += indent < 0 ? ":" : ": ";
            Write(member, indent, depth + 1, out);
        }
        newline(depth);
        out += '}';
    } else if (value.is_array() && !value.empty()) {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            Write(element, indent, depth + 1, out);
        }
        newline(depth);
        out += ']';
    } else {
        WriteScalar(value, out);  // null, booleans, integers, strings, empty containers, binary
    }
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        error.clear();
        return true;
    } catch (const Json::exception& failure) {
        // A failed parse leaves null here, not the caller's earlier value.
        out = nullptr;
        error = failure.what();
        // Drop the library's "[json.exception.parse_error.101] " tag: the reader wants the place and the reason.
        if (const size_t end = error.find("] "); error.starts_with("[json.exception.") && end != std::string::npos)
            error.erase(0, end + 2);
        return false;
    }
}

const Json* FindMemberIgnoreCase(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    // An exact match wins over one that differs in case; failing that, the first in iteration
    // order is taken. The pointer refers into `object` and lasts no longer than that member.
    if (const auto exact = object.find(name); exact != object.end()) return &*exact;
    for (const auto& [key, member] : object.items())
        if (SameIgnoringCase(key, name)) return &member;
    return nullptr;
}

std::string WriteJson(const Json& value, int indent) {
    std::string out;
    Write(value, indent, 0, out);
    return out;
}

}  // namespace engine
