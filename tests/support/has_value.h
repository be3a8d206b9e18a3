#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// ASSERT_HAS_VALUE(optional) << "why": a fatal assertion that an optional holds a value. ASSERT_TRUE would hide the
// condition inside a result object, so clang-tidy could not see that the lines after it only run with the value
// there; this one is a plain condition and a return. The empty branch keeps a following else with the caller's if.
#define ASSERT_HAS_VALUE(optional)    \
    switch (0)                        \
    case 0:                           \
    default:                          \
        if ((optional).has_value()) { \
        } else                        \
            FAIL() << #optional " holds no value. "

namespace test {

/// The value of an optional that a helper cannot go on without (where a fatal assertion cannot return: a
/// constructor, or a helper that hands back a reference): thrown as a failure of the test when there is none.
template <class T>
T Required(std::optional<T> optional, std::string_view what) {
    if (!optional) throw std::logic_error(std::string(what) + " is missing");
    return *std::move(optional);
}

}  // namespace test
