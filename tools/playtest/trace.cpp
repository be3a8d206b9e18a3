#include "trace.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace playtest {

void Trace::Write(std::string_view kind, const nlohmann::ordered_json& members) {
    nlohmann::ordered_json line;
    // Milliseconds are plenty, and keep 60 fps sums such as 0.30000000000000004 out of the trace.
    line["t"] = std::round(_now.load() * 1000.0) / 1000.0;
    line["kind"] = kind;
    for (const auto& [name, value] : members.items())
        line[name] = value;
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(_mutex);
    std::fputs(text.c_str(), _out);
    std::fputc('\n', _out);
    std::fflush(_out);
}

}  // namespace playtest
