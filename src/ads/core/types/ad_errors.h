#pragma once

#include <stdexcept>
#include <string>

namespace game::TrevikGames::TrevikAds {

/// A caller passed a bad argument. `ParamName` names it when there is one.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), ParamName(std::move(paramName)) {}
    std::string ParamName;
};

/// A required argument was missing.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

}  // namespace game::TrevikGames::TrevikAds
