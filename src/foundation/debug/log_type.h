#pragma once

#include "foundation/util/enum_table.h"

namespace game {

/// The kinds of console entry the logger can file. The engine's console has three levels, mapped to Error,
/// Warning and Log; an exception caught by the engine arrives as an Error line.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
template <>
struct EnumTable<LogType> {
    static constexpr EnumEntry<LogType> kEntries[] = {{"Error", LogType::Error},
                                                      {"Assert", LogType::Assert},
                                                      {"Warning", LogType::Warning},
                                                      {"Log", LogType::Log},
                                                      {"Exception", LogType::Exception}};
};

}  // namespace game
