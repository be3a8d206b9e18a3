#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/firebase.h"

namespace game::TrevikGames::Tracking {

/// A value of an analytics parameter or common property. The game passes 32-bit whole numbers, floats, doubles,
/// text or none; the other kinds exist so that a caller's mistake is refused instead of silently changed.
using ParamValue = std::variant<std::monostate, std::int32_t, float, double, std::string, std::int64_t, bool>;

/// One analytics parameter as callers build it. Immutable.
class ParameterData {
public:
    ParameterData(std::string key, ParamValue value) : _key(std::move(key)), _value(std::move(value)) {}
    ParameterData(std::string key, const char* text) : _key(std::move(key)), _value(std::string(text)) {}

    const std::string& Key() const { return _key; }
    const ParamValue& Value() const { return _value; }
    /// The value's type name; "String" when the value is none.
    std::string_view ValueType() const;

    /// Whole numbers widen to 64 bits, floats to doubles, text and none become text. Any other kind throws
    /// std::logic_error "Unsupported type for tracking parameter: <type>".
    sdk::firebase::Parameter ToFirebaseParameter() const;

private:
    std::string _key;
    ParamValue _value;
};

}  // namespace game::TrevikGames::Tracking
