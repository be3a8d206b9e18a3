#include "trace.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/text/json.h"

namespace playtest {

void Trace::Write(std::string_view kind, const nlohmann::ordered_json& members) {
    nlohmann::ordered_json line;
    // Milliseconds are plenty, and keep 60 fps sums such as 0.30000000000000004 out of the trace.
    line["t"] = std::round(_now.load() * 1000.0) / 1000.0;
    line["kind"] = kind;
    for (const auto& [name, value] : members.items())
        line[name] = value;
    // Floats the game stored (a preference of 0.283f) are written by their shortest text.
    const std::string text = engine::WriteJson(line);
    std::lock_guard lock(_mutex);
    std::fputs(text.c_str(), _out);
    std::fputc('\n', _out);
    std::fflush(_out);
}

}  // namespace playtest
