#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// A 64-bit whole number with blanks around it and a sign, as the remote values' invariant reading takes it.
std::optional<std::int64_t> ParseInvariantInt64(std::string_view text);
/// A number with blanks, sign, group separators in the whole part, decimals and an exponent ("1,000.5").
std::optional<double> ParseInvariantDouble(std::string_view text);
/// The fetched values' lenient truth: "1", "true", "t", "yes", "y", "on" or their opposites and the empty text,
/// in any case; none for anything else.
std::optional<bool> ParseRemoteBool(std::string_view text);

}  // namespace game
