/*
 * Turns the variant inside a parameter into a type name or a Firebase parameter, choosing by the
 * alternative it holds.
 */
#include "analytics/metricbin/parameter_data.h"

#include <stdexcept>

namespace game::TrevikGames::Tracking {

std::string_view ParameterData::ValueType() const {
    // Indexed by the variant's alternative, so the order must follow ParamValue: none is index 0
    // and shares "String" with text at index 4.
    constexpr std::string_view kNames[] = {"String", "Int32", "Single", "Double", "String", "Int64", "Boolean"};
    return kNames[_value.index()];
}

sdk::firebase::Parameter ParameterData::ToFirebaseParameter() const {
    if (const auto* whole = std::get_if<std::int32_t>(&_value)) return {_key, std::int64_t{*whole}};
    if (const auto* number = std::get_if<double>(&_value)) return {_key, *number};
    if (const auto* single = std::get_if<float>(&_value)) return {_key, double{*single}};
    if (const auto* text = std::get_if<std::string>(&_value)) return {_key, *text};
    if (std::holds_alternative<std::monostate>(_value)) return {_key, std::string()};
    // Only a 64-bit integer or a bool gets this far.
    throw std::logic_error("Unsupported type for tracking parameter: " + std::string(ValueType()));
}

}  // namespace game::TrevikGames::Tracking
